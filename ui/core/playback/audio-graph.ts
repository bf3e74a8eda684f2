export interface AudioGraph {
  context: AudioContext;
  analyser: AnalyserNode;
}

/** Routes the element through an analyser that measures the 128-bin spectrum. */
export function buildAudioGraph(element: HTMLMediaElement): AudioGraph {
  const context = new AudioContext();
  let source: MediaElementAudioSourceNode;
  try {
    source = context.createMediaElementSource(element);
  } catch (error) {
    // The element may already feed an earlier graph; this context would otherwise stay open.
    context.close().catch(() => undefined);
    throw error;
  }
  const analyser = context.createAnalyser();
  analyser.fftSize = 256;
  analyser.smoothingTimeConstant = 0.8;
  source.connect(analyser);
  analyser.connect(context.destination);
  return { context, analyser };
}
