import { useEffect, useRef } from 'react';
import { usePlaybackStore } from '../core/playback-store';
import { useUiPreferencesStore } from '../core/ui-preferences-store';
import { runEveryFrame } from './frame-loop';
import { drawSpectrumFrame, type SpectrumFrame } from './spectrum-drawing';

interface SpectrumVisualizerProps {
  /** Drawing pixels. */
  width?: number;
  /** Drawing pixels. */
  height?: number;
  isPlaying: boolean;
}

// The spectrum is read from the store's buffer inside the frame loop, never through a
// subscription, so new spectrum values redraw the canvas without redrawing the view.
export function SpectrumVisualizer({
  width = 1000,
  height = 200,
  isPlaying,
}: SpectrumVisualizerProps) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const style = useUiPreferencesStore((state) => state.visualizerStyle);

  useEffect(() => {
    const canvas = canvasRef.current;
    if (!canvas) return undefined;
    const frame: SpectrumFrame = {
      width,
      height,
      isPlaying,
      style,
      readSpectrum: () => usePlaybackStore.getState().getFrequencyData(),
    };
    return runEveryFrame(() => {
      const ctx = canvas.getContext('2d');
      if (ctx) drawSpectrumFrame(ctx, frame, Date.now());
    });
  }, [width, height, isPlaying, style]);

  return (
    <canvas
      ref={canvasRef}
      width={width}
      height={height}
      className="block rounded-lg border border-[rgba(196,94,26,0.15)] bg-black/20"
    />
  );
}
