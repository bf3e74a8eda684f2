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

export const inactiveSleepTimer: SleepTimerState = {
  active: false,
  endTime: null,
  remainingSeconds: 0,
};

/** The countdown after which the player pauses by itself; `onEnd` is that pause. */
export function createSleepTimerSlice(
  set: (changes: Pick<SleepTimerSlice, 'sleepTimer'>) => void,
  get: () => SleepTimerSlice,
  onEnd: () => void,
): { slice: SleepTimerSlice; stopTicking(): void } {
  let tick: ReturnType<typeof setInterval> | undefined;
  const stopSleepTick = () => {
    clearInterval(tick);
    tick = undefined;
  };

  const slice: SleepTimerSlice = {
    sleepTimer: inactiveSleepTimer,

    setSleepTimer: (minutes) => {
      stopSleepTick();
      const seconds = minutes * 60;
      set({
        sleepTimer: {
          active: true,
          endTime: Date.now() + seconds * 1000,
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
      const remaining = Math.max(0, Math.floor((sleepTimer.endTime - Date.now()) / 1000));
      if (remaining === 0) {
        onEnd();
        get().cancelSleepTimer();
        return;
      }
      set({ sleepTimer: { ...sleepTimer, remainingSeconds: remaining } });
    },
  };
  return { slice, stopTicking: stopSleepTick };
}
