import { useEffect, useRef } from 'react';
import { usePlaybackStore } from '../core/playback-store';
import { runEveryFrame } from './frame-loop';
import { drawMiniSpectrumFrame } from './spectrum-drawing';

const WIDTH = 148;
const HEIGHT = 26;

// Reads the relayed spectrum from the store's current state every frame, without a subscription.
export function MiniSpectrum() {
  const canvasRef = useRef<HTMLCanvasElement>(null);

  useEffect(() => {
    const canvas = canvasRef.current;
    if (!canvas) return undefined;
    return runEveryFrame(() => {
      const ctx = canvas.getContext('2d');
      if (!ctx) return;
      const { isPlaying, frequencyData } = usePlaybackStore.getState();
      drawMiniSpectrumFrame(ctx, WIDTH, HEIGHT, isPlaying, frequencyData);
    });
  }, []);

  return <canvas ref={canvasRef} width={WIDTH} height={HEIGHT} className="block h-full w-full" />;
}
