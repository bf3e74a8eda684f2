import { describe, expect, it } from 'vitest';
import { createAnalyserReader } from './analyser-reading';

/** An analyser that records the smoothing each reading was made with. */
function fakeAnalyser() {
  const smoothingOfReadings: number[] = [];
  const analyser = {
    smoothingTimeConstant: 0.8,
    getByteFrequencyData() {
      smoothingOfReadings.push(analyser.smoothingTimeConstant);
    },
  };
  return { analyser: analyser as unknown as AnalyserNode, smoothingOfReadings };
}

describe('createAnalyserReader', () => {
  it('blends readings a frame apart and starts afresh after a gap, keeping the smoothing', () => {
    let clock = 1_000;
    const read = createAnalyserReader(() => clock);
    const { analyser, smoothingOfReadings } = fakeAnalyser();
    const into = new Uint8Array(128);
    // The first reading, frames 16 ms and a slow 200 ms apart, then a pause of 20 s.
    for (const step of [0, 16, 16, 200, 16, 20_000, 16]) {
      clock += step;
      read(analyser, into);
    }
    expect(smoothingOfReadings).toEqual([0, 0.8, 0.8, 0.8, 0.8, 0, 0.8]);
    expect(analyser.smoothingTimeConstant).toBe(0.8);
  });
});
