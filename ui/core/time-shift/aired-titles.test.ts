import { describe, expect, it } from 'vitest';
import { airedAt, recordAired } from './aired-titles';

const same = (a: string, b: string) => a === b;

describe('the titles seen on air', () => {
  const list = [
    { item: 'talk', from: 100 },
    { item: 'chant', from: 200 },
    { item: 'news', from: 300 },
  ];

  it.each([
    ['during the first', 150, 'talk'],
    ['at a change', 200, 'chant'],
    ['after the newest', 999, 'news'],
    ['before any: the oldest known', 50, 'talk'],
  ])('gives the title on air %s', (_case, at, title) => {
    expect(airedAt(list, at)).toBe(title);
  });

  it('adds a title only when it changes, and lets go of those before the window', () => {
    expect(recordAired(list, 'news', 400, 0, same)).toEqual(list);
    expect(recordAired(list, 'music', 400, 250, same)).toEqual([
      { item: 'chant', from: 200 },
      { item: 'news', from: 300 },
      { item: 'music', from: 400 },
    ]);
    expect(airedAt([], 5)).toBeNull();
  });
});
