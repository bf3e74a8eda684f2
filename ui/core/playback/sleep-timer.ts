import { now } from '../time/clock';
import { noFade, type VolumeFade } from './volume-fade';

export interface SleepTimerState {
  active: boolean;
  /** Milliseconds since the epoch. */
  endTime: number | null;
  remainingSeconds: number;
}

export interface SleepTimerSlice {
  sleepTimer: SleepTimerState;
  setSleepTimer(minutes: number): void;
  cancelSleepTimer(): void;
  updateSleepTimer(): void;
}

const sleepTickMs = 1000;
/** With the fade on, the timer's last this-many milliseconds lower the volume to silence. */
export const sleepFadeMs = 30_000;

/** What the timer does to the player: the pause at its end and the fade before it. */
export interface SleepTimerEnd {
  pause(): void;
  /** The listener's choice that the sound fades out before the pause. */
  fadesOut(): boolean;
  setFade(fade: VolumeFade): void;
}

export const inactiveSleepTimer: SleepTimerState = {
  active: false,
  endTime: null,
  remainingSeconds: 0,
};

/**
 * The countdown after which the player pauses by itself, the sound fading out over its last
 * 30 seconds when the listener wants that; the listener's volume is back for the next play.
 */
export function createSleepTimerSlice(
  set: (changes: Pick<SleepTimerSlice, 'sleepTimer'>) => void,
  get: () => SleepTimerSlice,
  end: SleepTimerEnd,
): { slice: SleepTimerSlice; stopTicking(): void } {
  let tick: ReturnType<typeof setInterval> | undefined;
  // Only the fade this timer began is ended by it; another (an alarm's rise) is left alone.
  let fading = false;
  const stopFading = () => {
    if (fading) end.setFade(noFade);
    fading = false;
  };
  const stopSleepTick = () => {
    clearInterval(tick);
    tick = undefined;
    stopFading();
  };

  const slice: SleepTimerSlice = {
    sleepTimer: inactiveSleepTimer,

    setSleepTimer: (minutes) => {
      stopSleepTick();
      const seconds = minutes * 60;
      set({
        sleepTimer: {
          active: true,
          endTime: now() + seconds * 1000,
          remainingSeconds: seconds,
        },
      });
      tick = setInterval(() => get().updateSleepTimer(), sleepTickMs);
    },

    cancelSleepTimer: () => {
      stopSleepTick();
      set({ sleepTimer: inactiveSleepTimer });
    },

    updateSleepTimer: () => {
      const { sleepTimer } = get();
      if (!sleepTimer.active || sleepTimer.endTime === null) return;
      // Measured against the clock, so a stalled tick does not lengthen the sleep.
      const remainingMs = sleepTimer.endTime - now();
      const remaining = Math.max(0, Math.floor(remainingMs / 1000));
      if (remaining === 0) {
        // Paused first, so the listener's volume comes back to a silent element.
        end.pause();
        get().cancelSleepTimer();
        return;
      }
      if (!fading && remainingMs <= sleepFadeMs && end.fadesOut()) {
        fading = true;
        end.setFade({ kind: 'falling', endsAt: sleepTimer.endTime, durationMs: sleepFadeMs });
      }
      set({ sleepTimer: { ...sleepTimer, remainingSeconds: remaining } });
    },
  };
  return { slice, stopTicking: stopSleepTick };
}
