import { useEffect, useRef } from 'react';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { runEveryFrame } from './frame-loop';
import { ShownSpectrum } from './shown-spectrum';
import { drawMiniSpectrumFrame, showsMiniIdleLine } from './spectrum-drawing';

const WIDTH = 148;
const HEIGHT = 26;

// Reads the relayed spectrum from the store's current state every frame, without a subscription,
// and draws only when the picture changes.
export function MiniSpectrum() {
  const canvasRef = useRef<HTMLCanvasElement>(null);

  useEffect(() => {
    const ctx = canvasRef.current?.getContext('2d');
    if (!ctx) return undefined;
    const shown = new ShownSpectrum();
    return runEveryFrame(() => {
      const { isPlaying, frequencyData } = usePlaybackStore.getState();
      const changed =
        frequencyData === null || showsMiniIdleLine(isPlaying, frequencyData)
          ? shown.showIdle()
          : shown.showSpectrum(frequencyData);
      if (changed) drawMiniSpectrumFrame(ctx, WIDTH, HEIGHT, isPlaying, frequencyData);
    });
  }, []);

  // A layer of its own, as the main window's spectra: a frame repaints nothing else.
  return (
    <canvas
      ref={canvasRef}
      width={WIDTH}
      height={HEIGHT}
      className="block h-full w-full will-change-transform"
    />
  );
}
