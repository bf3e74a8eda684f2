/**
 * A fade of the heard volume, on top of the listener's volume (which the slider shows and never
 * changes). `rising` has not begun while `startedAt` is null: it waits until the stream is heard.
 */
export type VolumeFade =
  | { kind: 'none' }
  | { kind: 'rising'; startedAt: number | null; durationMs: number }
  | { kind: 'falling'; endsAt: number; durationMs: number };

export const noFade: VolumeFade = { kind: 'none' };

const share = (part: number, whole: number) => Math.min(1, Math.max(0, part / whole));

/** The part of the listener's volume heard at `now`, from 0 to 1. */
export function fadeLevel(fade: VolumeFade, now: number): number {
  switch (fade.kind) {
    case 'none':
      return 1;
    case 'rising':
      return fade.startedAt === null ? 0 : share(now - fade.startedAt, fade.durationMs);
    case 'falling':
      return share(fade.endsAt - now, fade.durationMs);
  }
}

/** A rise that has reached the listener's volume is over; a fall stays at silence until ended. */
export function fadeFinished(fade: VolumeFade, now: number): boolean {
  return fade.kind === 'rising' && fade.startedAt !== null && fadeLevel(fade, now) === 1;
}
