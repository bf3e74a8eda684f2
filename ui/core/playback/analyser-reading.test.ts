import { describe, expect, it } from 'vitest';
import { createAnalyserReader } from './analyser-reading';

/** An analyser that records the smoothing each reading was made with. */
function fakeAnalyser() {
  const smoothingOfReadings: number[] = [];
  const analyser = {
    context: { currentTime: 0 },
    smoothingTimeConstant: 0.8,
    getByteFrequencyData() {
      smoothingOfReadings.push(analyser.smoothingTimeConstant);
    },
  };
  return { analyser, smoothingOfReadings };
}

describe('createAnalyserReader', () => {
  it.each([
    {
      what: 'blends readings a frame apart and starts afresh after a gap',
      // Milliseconds since the reading before, and whether the context's time moved meanwhile.
      readings: [0, 16, 16, 200, 16, 20_000, 16].map((step) => ({ step, moved: true })),
      smoothing: [0, 0.8, 0.8, 0.8, 0.8, 0, 0.8],
    },
    {
      what: 'waits for the context to move before it counts the fresh start as made',
      readings: [
        { step: 0, moved: true },
        { step: 16, moved: true },
        { step: 20_000, moved: false },
        { step: 16, moved: false },
        { step: 16, moved: true },
        { step: 16, moved: true },
      ],
      smoothing: [0, 0.8, 0, 0, 0, 0.8],
    },
  ])('$what, keeping the smoothing', ({ readings, smoothing }) => {
    let clock = 1_000;
    const read = createAnalyserReader(() => clock);
    const { analyser, smoothingOfReadings } = fakeAnalyser();
    for (const { step, moved } of readings) {
      clock += step;
      if (moved) analyser.context.currentTime += step / 1000 || 0.01;
      read(analyser as unknown as AnalyserNode, new Uint8Array(128));
    }
    expect(smoothingOfReadings).toEqual(smoothing);
    expect(analyser.smoothingTimeConstant).toBe(0.8);
  });
});
