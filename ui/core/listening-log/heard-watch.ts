/** How long an item must have been played before it is logged as heard. */
export const heardAfterMs = 30_000;

export interface OnAirItem {
  title: string;
  artist: string;
  artUrl: string;
}

/**
 * What the watch knows of the item on air: when the player first played it, how long it has been
 * played before the current stretch, and when the current stretch began (null while not playing).
 */
export type Listening =
  | { kind: 'nothing-on-air' }
  | {
      kind: 'on-air';
      item: OnAirItem;
      firstHeardAt: number | null;
      playedBeforeMs: number;
      playingSince: number | null;
      logged: boolean;
    };

export interface Observation {
  onAir: OnAirItem | null;
  playing: boolean;
  time: number;
}

const sameItem = (a: OnAirItem, b: OnAirItem) => a.title === b.title && a.artist === b.artist;

const playedMs = (listening: Extract<Listening, { kind: 'on-air' }>, time: number) =>
  listening.playedBeforeMs +
  (listening.playingSince === null ? 0 : Math.max(0, time - listening.playingSince));

/**
 * The next state after an observation, and the item to log when this observation brings its
 * played time to `heardAfterMs`. Each item on air is logged at most once, with the time it was
 * first heard; an item that goes off air earlier is dropped.
 */
export function observe(
  listening: Listening,
  { onAir, playing, time }: Observation,
): { listening: Listening; heard: { item: OnAirItem; heardAt: number } | null } {
  if (onAir === null) return { listening: { kind: 'nothing-on-air' }, heard: null };
  const current =
    listening.kind === 'on-air' && sameItem(listening.item, onAir)
      ? listening
      : {
          kind: 'on-air' as const,
          item: onAir,
          firstHeardAt: null,
          playedBeforeMs: 0,
          playingSince: null,
          logged: false,
        };
  const next = playing
    ? {
        ...current,
        firstHeardAt: current.firstHeardAt ?? time,
        playingSince: current.playingSince ?? time,
      }
    : { ...current, playedBeforeMs: playedMs(current, time), playingSince: null };
  if (next.logged || next.firstHeardAt === null || playedMs(next, time) < heardAfterMs) {
    return { listening: next, heard: null };
  }
  return {
    listening: { ...next, logged: true },
    heard: { item: next.item, heardAt: next.firstHeardAt },
  };
}
