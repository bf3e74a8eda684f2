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

type OnAir = Extract<Listening, { kind: 'on-air' }>;

const sameItem = (a: OnAirItem, b: OnAirItem) => a.title === b.title && a.artist === b.artist;

const playedMs = (listening: OnAir, time: number) =>
  listening.playedBeforeMs +
  (listening.playingSince === null ? 0 : Math.max(0, time - listening.playingSince));

type Heard = { item: OnAirItem; heardAt: number } | null;

/** The item, when the played time it has reached by `time` makes it heard and it is not logged. */
const heardBy = (listening: OnAir, time: number): Heard =>
  !listening.logged && listening.firstHeardAt !== null && playedMs(listening, time) >= heardAfterMs
    ? { item: listening.item, heardAt: listening.firstHeardAt }
    : null;

/**
 * The next state after an observation, and the item to log when this observation brings its
 * played time to `heardAfterMs`. Each item on air is logged at most once, with the time it was
 * first heard. An item that goes off air is judged on the time it was played until then, so a
 * change that falls between two observations still counts its last stretch.
 */
export function observe(
  listening: Listening,
  { onAir, playing, time }: Observation,
): { listening: Listening; heard: Heard } {
  const stillOnAir =
    listening.kind === 'on-air' && onAir !== null && sameItem(listening.item, onAir);
  if (listening.kind === 'on-air' && !stillOnAir) {
    const next =
      onAir === null ? { kind: 'nothing-on-air' as const } : newOnAir(onAir, playing, time);
    return { listening: next, heard: heardBy(listening, time) };
  }
  if (onAir === null) return { listening: { kind: 'nothing-on-air' }, heard: null };
  const current = listening.kind === 'on-air' ? listening : newOnAir(onAir, false, time);
  const next: OnAir = playing
    ? {
        ...current,
        firstHeardAt: current.firstHeardAt ?? time,
        playingSince: current.playingSince ?? time,
      }
    : { ...current, playedBeforeMs: playedMs(current, time), playingSince: null };
  const heard = heardBy(next, time);
  return { listening: heard ? { ...next, logged: true } : next, heard };
}

/** A new item on air, played from `time` when the player plays. */
function newOnAir(item: OnAirItem, playing: boolean, time: number): OnAir {
  return {
    kind: 'on-air',
    item,
    firstHeardAt: playing ? time : null,
    playedBeforeMs: 0,
    playingSince: playing ? time : null,
    logged: false,
  };
}
