// The analyser blends each reading with the one before it (its smoothing), so a reading after a
// gap (the player paused, the window hidden) would still carry the picture of the last one,
// seconds old, and show it fading for a few tenths of a second. After a gap the blend starts
// afresh from what plays now.
const longestBlendedGapMs = 250;

export type AnalyserReader = (analyser: AnalyserNode, into: Uint8Array<ArrayBuffer>) => void;

export function createAnalyserReader(now: () => number = () => performance.now()): AnalyserReader {
  let lastReadAt = Number.NEGATIVE_INFINITY;
  return (analyser, into) => {
    const at = now();
    if (at - lastReadAt > longestBlendedGapMs) {
      const smoothing = analyser.smoothingTimeConstant;
      analyser.smoothingTimeConstant = 0;
      analyser.getByteFrequencyData(into);
      analyser.smoothingTimeConstant = smoothing;
    } else {
      analyser.getByteFrequencyData(into);
    }
    lastReadAt = at;
  };
}
