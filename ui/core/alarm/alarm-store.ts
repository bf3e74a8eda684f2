import { create } from 'zustand';
import type { AlarmSettings, Weekday } from './alarm-schedule';
import { readStoredAlarm, writeStoredAlarm } from './stored-alarm';

export interface AlarmState {
  alarm: AlarmSettings;
  /** When the alarm rings next (ms since the epoch); written by the alarm's watch alone. */
  nextRing: number | null;
  changeAlarm(changes: Partial<AlarmSettings>): void;
  /** Chooses `day` when it is not chosen, else leaves it out. */
  toggleDay(day: Weekday): void;
  setNextRing(at: number | null): void;
}

/** The wake-up alarm as the listener set it, kept in local storage across restarts. */
export const useAlarmStore = create<AlarmState>()((set, get) => ({
  alarm: readStoredAlarm(),
  nextRing: null,
  changeAlarm: (changes) => {
    const alarm = { ...get().alarm, ...changes };
    writeStoredAlarm(alarm);
    set({ alarm });
  },
  toggleDay: (day) => {
    const { days } = get().alarm;
    get().changeAlarm({
      days: days.includes(day)
        ? days.filter((chosen) => chosen !== day)
        : [...days, day].sort((a, b) => a - b),
    });
  },
  setNextRing: (at) => set({ nextRing: at }),
}));
