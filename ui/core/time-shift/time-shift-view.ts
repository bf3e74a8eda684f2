import { liveToleranceMs } from './segments';

/**
 * The most the time-shift buffer holds, in bytes. The engine's source buffer for MP3 refuses
 * appends past about 11.98 MB (314 s at 320 kbit/s); this leaves room for what arrives between
 * two trims and for the engine's own accounting.
 */
export const keptWindowBytes = 10_000_000;

/**
 * What the views show of the kept window, in whole seconds so that it changes at most once a
 * second; published while the element plays from the window.
 */
export interface TimeShiftView {
  /** The element plays from the kept window (the switch is on and the stream allows it). */
  active: boolean;
  behindLiveSeconds: number;
  /** When what is heard went out live (ms since the epoch); null with nothing kept. */
  heardAt: number | null;
  /** When the oldest kept second went out live; null with nothing kept. */
  keptFrom: number | null;
  /** The live edge's time, the slider's right end. */
  liveAt: number | null;
  /** Wall-clock stretches that were not kept (a drop, or a pause longer than the window). */
  gaps: Array<{ from: number; to: number }>;
  /** Playback ran past the end of what was kept and joined live; when that part ended. */
  joinedLiveAfter: number | null;
}

export const inactiveTimeShift: TimeShiftView = {
  active: false,
  behindLiveSeconds: 0,
  heardAt: null,
  keptFrom: null,
  liveAt: null,
  gaps: [],
  joinedLiveAfter: null,
};

/** The listener hears the kept past, far enough from live to say so. */
export const isBehindLive = (view: TimeShiftView): boolean =>
  view.active && view.behindLiveSeconds * 1000 > liveToleranceMs;
