import * as v from 'valibot';
import { readStoredText, writeStoredText } from '../host/local-storage';
import { type AlarmSettings, defaultAlarm, type Weekday } from './alarm-schedule';

const alarmStorageKey = 'velmirana_alarm';

const weekday = v.pipe(v.number(), v.integer(), v.minValue(0), v.maxValue(6));

// Each field stands alone: one that is missing or damaged takes the default, the rest is kept.
const storedAlarm = v.object({
  on: v.fallback(v.boolean(), defaultAlarm.on),
  minuteOfDay: v.fallback(
    v.pipe(v.number(), v.integer(), v.minValue(0), v.maxValue(24 * 60 - 1)),
    defaultAlarm.minuteOfDay,
  ),
  days: v.fallback(
    v.pipe(
      v.array(weekday),
      v.transform((days) => [...new Set(days)].sort((a, b) => a - b) as Weekday[]),
    ),
    [...defaultAlarm.days],
  ),
  fadeIn: v.fallback(v.boolean(), defaultAlarm.fadeIn),
});

/** The alarm kept in local storage, as JSON; the default when there is none or it is no object. */
export function readStoredAlarm(): AlarmSettings {
  const text = readStoredText(alarmStorageKey);
  if (!text) return defaultAlarm;
  try {
    const parsed = v.safeParse(storedAlarm, JSON.parse(text));
    return parsed.success ? parsed.output : defaultAlarm;
  } catch {
    return defaultAlarm;
  }
}

export function writeStoredAlarm(alarm: AlarmSettings): void {
  writeStoredText(alarmStorageKey, JSON.stringify(alarm));
}
