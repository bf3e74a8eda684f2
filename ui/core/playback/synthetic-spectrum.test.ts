import { describe, expect, it } from 'vitest';
import { fillSyntheticSpectrum } from './synthetic-spectrum';

describe('fillSyntheticSpectrum', () => {
  // Worked out by hand from the arch and its four waves; at 0 every wave is at rest, so the first
  // bin is the arch's edge alone: (180 * 0.5 + 40) * 0.85 = 110.5, stored as 110. The clock time
  // takes the fast wave's phase past 360, where its remainder counts.
  it.each([
    { nowMs: 0, expected: [110, 177, 153, 94] },
    { nowMs: 1_765_790_580_123, expected: [77, 99, 163, 172] },
  ])('gives the exact values at $nowMs ms', ({ nowMs, expected }) => {
    const buffer = new Uint8Array(4);
    fillSyntheticSpectrum(buffer, nowMs);
    expect([...buffer]).toEqual(expected);
  });

  it('stays within about 30..225 and moves over time', () => {
    const frames = [0, 250, 1_765_790_580_123, 2_000_000_000_000].map((now) => {
      const buffer = new Uint8Array(128);
      fillSyntheticSpectrum(buffer, now);
      return buffer;
    });
    for (const frame of frames) {
      expect(Math.min(...frame)).toBeGreaterThanOrEqual(30);
      expect(Math.max(...frame)).toBeLessThanOrEqual(225);
    }
    expect(frames[0]).not.toEqual(frames[1]);
  });
});
