import { describe, expect, it } from 'vitest';
import type { HeardItem } from '../../core/listening-log/heard-item';
import { heardDays } from './heard-days';

const heard = (title: string, artist: string, localTime: [number, number, number, number]) => {
  const [month, day, hour, minute] = localTime;
  return {
    title,
    artist,
    artUrl: '',
    heardAt: new Date(2026, month - 1, day, hour, minute).getTime(),
  };
};

// Newest first, as the host lists them.
const log: HeardItem[] = [
  heard('Evening talk', 'Ven. Ananda', [12, 16, 0, 5]),
  heard('Metta chant', 'Hermitage monks', [12, 15, 23, 55]),
  heard('Pirith', 'Ven. Ananda', [12, 15, 6, 0]),
  heard('Morning meditation', 'Hermitage monks', [12, 14, 5, 0]),
];

const titlesByDay = (search: string) =>
  heardDays(log, search).map((day) => day.items.map((item) => item.title));

describe('the log in days, searched over title and artist', () => {
  it.each<[string, string, string[][]]>([
    [
      'no search: every item, one run per local day',
      '',
      [['Evening talk'], ['Metta chant', 'Pirith'], ['Morning meditation']],
    ],
    ['by artist, whatever the case', 'ANANDA', [['Evening talk'], ['Pirith']]],
    ['by title, surrounding spaces ignored', '  chant ', [['Metta chant']]],
    ['nothing found', 'sutta', []],
  ])('%s', (_, search, expected) => {
    expect(titlesByDay(search)).toEqual(expected);
  });
});
