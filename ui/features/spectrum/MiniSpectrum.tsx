import { useEffect, useRef } from 'react';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { runEveryFrame } from './frame-loop';
import { ShownSpectrum } from './shown-spectrum';
import { drawMiniSpectrumFrame, showsMiniIdleLine } from './spectrum-drawing';

const WIDTH = 148;
const HEIGHT = 26;

// While playing, reads the relayed spectrum from the store's current state every frame, without a
// subscription, and draws only when the picture changes. While nothing plays the idle line is
// drawn once and no frame is asked for: a frame loop keeps the window's compositor ticking even
// when it draws nothing. The drawing size is fixed, so no resize asks for a new picture, and the
// mini player's colours follow no theme.
export function MiniSpectrum() {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const isPlaying = usePlaybackStore((state) => state.isPlaying);

  useEffect(() => {
    const ctx = canvasRef.current?.getContext('2d');
    if (!ctx) return undefined;
    if (!isPlaying) {
      drawMiniSpectrumFrame(ctx, WIDTH, HEIGHT, false, null);
      return undefined;
    }
    const shown = new ShownSpectrum();
    return runEveryFrame(() => {
      // The store's own state: it may have stopped since this render.
      const { isPlaying: playing, frequencyData } = usePlaybackStore.getState();
      const changed =
        frequencyData === null || showsMiniIdleLine(playing, frequencyData)
          ? shown.showIdle()
          : shown.showSpectrum(frequencyData);
      if (changed) drawMiniSpectrumFrame(ctx, WIDTH, HEIGHT, playing, frequencyData);
    });
  }, [isPlaying]);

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
