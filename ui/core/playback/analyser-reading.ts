// The analyser blends each reading with the one before it (its smoothing), so a reading after a
// gap (the player paused, the window hidden) would still carry the picture of the last one,
// seconds old, and show it fading for a few tenths of a second. After a gap the blend starts
// afresh from what plays now.
const longestBlendedGapMs = 250;

export type AnalyserReader = (analyser: AnalyserNode, into: Uint8Array<ArrayBuffer>) => void;

export function createAnalyserReader(now: () => number = () => performance.now()): AnalyserReader {
  let lastReadAt = Number.NEGATIVE_INFINITY;
  let lastContextTime = Number.NEGATIVE_INFINITY;
  let startingAfresh = false;
  return (analyser, into) => {
    const at = now();
    const contextTime = analyser.context.currentTime;
    if (at - lastReadAt > longestBlendedGapMs) startingAfresh = true;
    lastReadAt = at;
    if (!startingAfresh) {
      analyser.getByteFrequencyData(into);
    } else {
      // The analyser analyses anew only once the context's time has moved on since the last
      // reading (a context still resuming stands still); until then it repeats its last result,
      // so the fresh start waits for that.
      const smoothing = analyser.smoothingTimeConstant;
      analyser.smoothingTimeConstant = 0;
      try {
        analyser.getByteFrequencyData(into);
      } finally {
        analyser.smoothingTimeConstant = smoothing;
      }
      if (contextTime > lastContextTime) startingAfresh = false;
    }
    lastContextTime = contextTime;
  };
}
