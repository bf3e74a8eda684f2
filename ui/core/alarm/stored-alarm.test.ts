import { beforeEach, expect, it } from 'vitest';
import { defaultAlarm } from './alarm-schedule';
import { readStoredAlarm, writeStoredAlarm } from './stored-alarm';

beforeEach(() => window.localStorage.clear());

it('reads back what was written', () => {
  const alarm = { on: true, minuteOfDay: 330, days: [1, 3], fadeIn: false } as const;
  writeStoredAlarm(alarm);
  expect(readStoredAlarm()).toEqual(alarm);
});

it.each([
  ['nothing', null, defaultAlarm],
  ['no JSON', '{on:', defaultAlarm],
  ['no object', '[1]', defaultAlarm],
  [
    'a damaged time: the rest is kept',
    '{"on":true,"minuteOfDay":1440,"days":[2],"fadeIn":false}',
    { on: true, minuteOfDay: 300, days: [2], fadeIn: false },
  ],
  [
    'damaged days: every day',
    '{"on":true,"minuteOfDay":60,"days":[7],"fadeIn":true}',
    { on: true, minuteOfDay: 60, days: [0, 1, 2, 3, 4, 5, 6], fadeIn: true },
  ],
  [
    'days twice and out of order',
    '{"on":true,"minuteOfDay":60,"days":[5,1,5],"fadeIn":true}',
    { on: true, minuteOfDay: 60, days: [1, 5], fadeIn: true },
  ],
])('%s stored gives the alarm as expected', (_case, stored, expected) => {
  if (stored !== null) window.localStorage.setItem('velmirana_alarm', stored);
  expect(readStoredAlarm()).toEqual(expected);
});
