import { useEffect, useRef } from 'react';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { runEveryFrame } from './frame-loop';
import { ShownSpectrum } from './shown-spectrum';
import { drawSpectrumFrame, type Spectrum, type SpectrumFrame } from './spectrum-drawing';

interface SpectrumVisualizerProps {
  /** Drawing pixels. */
  width?: number;
  /** Drawing pixels. */
  height?: number;
  isPlaying: boolean;
}

// The spectrum is read from the store's buffer inside the frame loop, never through a
// subscription, so new spectrum values redraw the canvas without redrawing the view. The idle
// line is drawn once, with no frame loop: it is drawn anew only when the effect restarts, on a
// change of playing, size (which clears the canvas), style or theme.
export function SpectrumVisualizer({
  width = 1000,
  height = 200,
  isPlaying,
}: SpectrumVisualizerProps) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const style = useUiPreferencesStore((state) => state.visualizerStyle);
  const theme = useUiPreferencesStore((state) => state.theme);

  useEffect(() => {
    const ctx = canvasRef.current?.getContext('2d');
    if (!ctx) return undefined;
    let spectrum: Spectrum | null = null;
    const frame: SpectrumFrame = { width, height, isPlaying, style, readSpectrum: () => spectrum };
    if (!isPlaying) {
      drawSpectrumFrame(ctx, frame, Date.now());
      return undefined;
    }
    const shown = new ShownSpectrum();
    return runEveryFrame(() => {
      spectrum = usePlaybackStore.getState().getFrequencyData();
      // The waiting line pulses, so it is drawn every frame; a spectrum only when it changed.
      if (spectrum === null) shown.forget();
      else if (!shown.showSpectrum(spectrum)) return;
      drawSpectrumFrame(ctx, frame, Date.now());
    });
  }, [width, height, isPlaying, style, theme]);

  // A compositor layer of its own: each new spectrum then replaces the canvas's pixels alone,
  // instead of repainting everything around it in the window.
  return (
    <canvas
      ref={canvasRef}
      width={width}
      height={height}
      className="block rounded-lg border border-saffron-500/15 bg-black/20 will-change-transform"
    />
  );
}
