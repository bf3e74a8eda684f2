import { describe, expect, it } from 'vitest';
import { fillSyntheticSpectrum } from './synthetic-spectrum';

describe('fillSyntheticSpectrum', () => {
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
