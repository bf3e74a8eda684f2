import { describe, expect, it } from 'vitest';
import {
  alarmCall,
  type AlarmSettings,
  alarmTimeText,
  defaultAlarm,
  everyDay,
  nextAlarmTime,
  type Weekday,
} from './alarm-schedule';

// Local times; 5 January 2026 is a Monday.
const at = (day: number, hour: number, minute: number, second = 0) =>
  new Date(2026, 0, day, hour, minute, second).getTime();
const alarm = (days: readonly Weekday[], minuteOfDay = 5 * 60): AlarmSettings => ({
  ...defaultAlarm,
  on: true,
  days,
  minuteOfDay,
});

describe('nextAlarmTime', () => {
  it.each([
    ['later today', everyDay, at(5, 4, 59, 59), at(5, 5, 0)],
    ['at its own time: the next day', everyDay, at(5, 5, 0), at(6, 5, 0)],
    ['just after: the next day', everyDay, at(5, 5, 0, 1), at(6, 5, 0)],
    ['Monday only, from Monday after the time: a week on', [1], at(5, 6, 0), at(12, 5, 0)],
    ['Saturday and Sunday, from Monday', [6, 0], at(5, 4, 0), at(10, 5, 0)],
    ['Sunday only, from Saturday night', [0], at(10, 23, 59), at(11, 5, 0)],
    ['Friday only, from Friday before the time', [5], at(9, 4, 0), at(9, 5, 0)],
  ] as const)('%s', (_case, days, from, expected) => {
    expect(new Date(nextAlarmTime(alarm(days), from)!)).toEqual(new Date(expected));
  });

  it('keeps the minute of the day', () => {
    expect(nextAlarmTime(alarm(everyDay, 23 * 60 + 59), at(5, 12, 0))).toBe(at(5, 23, 59));
  });

  it('is null when no day is chosen', () => {
    expect(nextAlarmTime(alarm([]), at(5, 4, 0))).toBeNull();
  });
});

describe('alarmCall', () => {
  const due = at(5, 5, 0);
  it.each([
    ['a second early', at(5, 4, 59, 59), 'wait'],
    ['on time', due, 'ring'],
    ['4 min 59 s late', at(5, 5, 4, 59), 'ring'],
    ['exactly 5 min late', at(5, 5, 5), 'ring'],
    ['5 min 1 s late', at(5, 5, 5, 1), 'missed'],
    ['hours late', at(5, 9, 0), 'missed'],
  ])('%s', (_case, now, expected) => {
    expect(alarmCall(due, now)).toBe(expected);
  });
});

it.each([
  [0, '00:00'],
  [5 * 60, '05:00'],
  [13 * 60 + 7, '13:07'],
  [24 * 60 - 1, '23:59'],
])('minute %i of the day reads %s', (minuteOfDay, text) => {
  expect(alarmTimeText(minuteOfDay)).toBe(text);
});
