import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { usePlaybackStore } from '../core/playback-store';
import { useUiPreferencesStore } from '../core/ui-preferences-store';
import { holdAnimationFrames } from './animation-frames';
import { MiniSpectrum } from './MiniSpectrum';
import { createRecordingContext, type RecordingContext } from './recording-context';
import { SpectrumVisualizer } from './SpectrumVisualizer';

const initialPlayback = usePlaybackStore.getState();
const initialPreferences = useUiPreferencesStore.getState();

let canvas: RecordingContext;
let frames: ReturnType<typeof holdAnimationFrames>;

beforeEach(() => {
  frames = holdAnimationFrames();
  canvas = createRecordingContext();
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(
    canvas.ctx as unknown as RenderingContext,
  );
});

afterEach(() => {
  vi.restoreAllMocks();
  usePlaybackStore.setState(initialPlayback, true);
  useUiPreferencesStore.setState(initialPreferences, true);
});

function shapesOfNextFrame() {
  canvas.shapes.length = 0;
  frames.runFrame();
  return canvas.shapes;
}

describe('SpectrumVisualizer', () => {
  it('restarts its single loop with the new inputs when playback or the style changes', () => {
    const spectrum = new Uint8Array(128).fill(100);
    const getFrequencyData = vi.fn(() => spectrum);
    usePlaybackStore.setState({ getFrequencyData });
    const { rerender } = render(<SpectrumVisualizer width={180} height={36} isPlaying={false} />);
    expect(shapesOfNextFrame()).toMatchObject([{ kind: 'stroke', lineWidth: 1 }]);
    expect(getFrequencyData).not.toHaveBeenCalled();

    rerender(<SpectrumVisualizer width={180} height={36} isPlaying />);
    expect(frames.pendingLoops()).toBe(1);
    expect(shapesOfNextFrame()).toHaveLength(128);
    expect(getFrequencyData).toHaveBeenCalledTimes(1);

    act(() => useUiPreferencesStore.setState({ visualizerStyle: 'smooth' }));
    expect(frames.pendingLoops()).toBe(1);
    expect(shapesOfNextFrame()).toMatchObject([{ kind: 'stroke', lineWidth: 3 }]);
  });

  it('draws the canvas at its drawing size and stops drawing once removed', () => {
    const { container, unmount } = render(<SpectrumVisualizer isPlaying={false} />);
    expect(container.querySelector('canvas')).toMatchObject({ width: 1000, height: 200 });
    unmount();
    expect(frames.pendingLoops()).toBe(0);
  });
});

describe('MiniSpectrum', () => {
  it('follows the relayed state frame by frame and stops drawing once removed', () => {
    const { unmount } = render(<MiniSpectrum />);
    expect(shapesOfNextFrame()).toMatchObject([{ kind: 'stroke', style: 'rgba(196,94,26,0.25)' }]);

    usePlaybackStore.setState({ isPlaying: true, frequencyData: new Uint8Array(128).fill(40) });
    expect(shapesOfNextFrame()).toHaveLength(128);

    unmount();
    expect(frames.pendingLoops()).toBe(0);
  });
});
