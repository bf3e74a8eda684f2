import { describe, expect, it } from 'vitest';
import { parseStoredVolume } from './stored-volume';

describe('parseStoredVolume', () => {
  it.each([
    [null, 0.7],
    ['', 0.7],
    ['loud', 0.7],
    ['Infinity', 0.7],
    ['0.55', 0.55],
    ['0.3 and more', 0.3],
    ['0', 0],
    ['1', 1],
    ['1.8', 1],
    ['-0.5', 0],
  ])('reads %j as %s', (stored, volume) => {
    expect(parseStoredVolume(stored)).toBe(volume);
  });
});
