/** A day of the week as Date's getDay numbers it: 0 is Sunday, 6 Saturday. */
export type Weekday = 0 | 1 | 2 | 3 | 4 | 5 | 6;

export const everyDay: readonly Weekday[] = [0, 1, 2, 3, 4, 5, 6];

/** The listener's alarm, as the dialog sets it and local storage keeps it. */
export interface AlarmSettings {
  on: boolean;
  /** The time of day in minutes after local midnight. */
  minuteOfDay: number;
  days: readonly Weekday[];
  fadeIn: boolean;
}

export const defaultAlarm: AlarmSettings = {
  on: false,
  minuteOfDay: 5 * 60,
  days: everyDay,
  fadeIn: true,
};

/** An alarm that finds the computer waking from sleep later than this after its time is missed. */
export const alarmLateLimitMs = 5 * 60_000;

const pad = (value: number) => String(value).padStart(2, '0');

/** "05:00": the time of day as the sidebar and the dialog show it. */
export function alarmTimeText(minuteOfDay: number): string {
  return `${pad(Math.floor(minuteOfDay / 60))}:${pad(minuteOfDay % 60)}`;
}

/**
 * The first time after `after` (milliseconds since the epoch) at which the alarm is due: its time
 * of day, local time, on one of its days; null when no day is chosen.
 */
export function nextAlarmTime(alarm: AlarmSettings, after: number): number | null {
  const from = new Date(after);
  for (let dayOffset = 0; dayOffset <= 7; dayOffset++) {
    // Built from the local date's parts, so a day of 23 or 25 hours keeps the time of day.
    const due = new Date(
      from.getFullYear(),
      from.getMonth(),
      from.getDate() + dayOffset,
      Math.floor(alarm.minuteOfDay / 60),
      alarm.minuteOfDay % 60,
    );
    if (due.getTime() > after && alarm.days.includes(due.getDay() as Weekday)) {
      return due.getTime();
    }
  }
  return null;
}

/** What an alarm due at `dueAt` asks for at `now`. */
export type AlarmCall = 'wait' | 'ring' | 'missed';

export function alarmCall(dueAt: number, now: number): AlarmCall {
  if (now < dueAt) return 'wait';
  return now - dueAt > alarmLateLimitMs ? 'missed' : 'ring';
}
