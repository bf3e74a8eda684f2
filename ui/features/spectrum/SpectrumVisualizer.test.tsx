import { act, cleanup, render } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { usePlaybackStore, type SpectrumBuffer } from '../../core/playback/playback-store';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { holdAnimationFrames } from '../../test/animation-frames';
import { MiniSpectrum } from './MiniSpectrum';
import { createRecordingContext, type RecordingContext } from '../../test/recording-context';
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
  cleanup(); // before the stores are reset, which would redraw a canvas left mounted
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
  it('draws the idle line once, and while playing redraws only a changed spectrum', () => {
    const spectrum = new Uint8Array(128).fill(100);
    const getFrequencyData = vi.fn(() => spectrum);
    usePlaybackStore.setState({ getFrequencyData });
    const { rerender } = render(<SpectrumVisualizer width={180} height={36} isPlaying={false} />);
    expect(canvas.shapes).toMatchObject([{ kind: 'stroke', lineWidth: 1 }]);
    expect(frames.pendingLoops()).toBe(0);
    expect(getFrequencyData).not.toHaveBeenCalled();

    rerender(<SpectrumVisualizer width={180} height={36} isPlaying />);
    expect(frames.pendingLoops()).toBe(1);
    expect(shapesOfNextFrame()).toHaveLength(128);
    expect(shapesOfNextFrame()).toHaveLength(0);
    spectrum[5] = 101;
    expect(shapesOfNextFrame()).toHaveLength(128);
    expect(getFrequencyData).toHaveBeenCalledTimes(3);

    act(() => useUiPreferencesStore.setState({ visualizerStyle: 'smooth' }));
    expect(frames.pendingLoops()).toBe(1);
    expect(shapesOfNextFrame()).toMatchObject([{ kind: 'stroke', lineWidth: 3 }]);
  });

  it('draws the idle line once over many frames, and again after a resize and a theme change', () => {
    const runFrames = () => Array.from({ length: 100 }, () => frames.runFrame());
    const { rerender } = render(<SpectrumVisualizer width={180} height={36} isPlaying={false} />);
    runFrames();
    expect(canvas.shapes).toHaveLength(1);

    rerender(<SpectrumVisualizer width={240} height={48} isPlaying={false} />);
    runFrames();
    expect(canvas.shapes).toHaveLength(2);
    expect(canvas.shapes[1].path).toEqual([
      { op: 'moveTo', x: 0, y: 24 },
      { op: 'lineTo', x: 240, y: 24 },
    ]);

    act(() => useUiPreferencesStore.setState({ theme: 'light' }));
    runFrames();
    expect(canvas.shapes).toHaveLength(3);
    expect(canvas.shapes[2]).toEqual(canvas.shapes[1]);
  });

  it('pulses the waiting line every frame until the first spectrum arrives', () => {
    let spectrum: SpectrumBuffer | null = null;
    usePlaybackStore.setState({ getFrequencyData: () => spectrum });
    render(<SpectrumVisualizer width={180} height={36} isPlaying />);
    expect(shapesOfNextFrame()).toMatchObject([{ kind: 'stroke', lineWidth: 2 }]);
    expect(shapesOfNextFrame()).toMatchObject([{ kind: 'stroke', lineWidth: 2 }]);
    spectrum = new Uint8Array(128);
    expect(shapesOfNextFrame()).toHaveLength(128);
  });

  it('draws the canvas at its drawing size and stops drawing once removed', () => {
    const { container, unmount } = render(<SpectrumVisualizer isPlaying />);
    expect(container.querySelector('canvas')).toMatchObject({ width: 1000, height: 200 });
    act(unmount);
    expect(frames.pendingLoops()).toBe(0);
  });
});

describe('MiniSpectrum', () => {
  const idleLine = [{ kind: 'stroke', style: 'rgba(196, 94, 26, 0.25)' }];

  it('draws the idle line once and asks for no frame while nothing plays', () => {
    render(<MiniSpectrum />);
    expect(canvas.shapes).toMatchObject(idleLine);
    expect(frames.pendingLoops()).toBe(0);

    act(() => usePlaybackStore.setState({ isPlaying: true }));
    act(() => usePlaybackStore.setState({ isPlaying: false }));
    expect(canvas.shapes).toMatchObject([...idleLine, ...idleLine]);
    expect(frames.pendingLoops()).toBe(0);
  });

  it('follows the relayed state frame by frame while playing, drawing only when the picture changes', () => {
    const { unmount } = render(<MiniSpectrum />);
    act(() =>
      usePlaybackStore.setState({ isPlaying: true, frequencyData: new Uint8Array(128).fill(40) }),
    );
    expect(shapesOfNextFrame()).toHaveLength(128);
    usePlaybackStore.setState({ frequencyData: new Uint8Array(128).fill(40) });
    expect(shapesOfNextFrame()).toHaveLength(0);
    usePlaybackStore.setState({ frequencyData: new Uint8Array(128).fill(41) });
    expect(shapesOfNextFrame()).toHaveLength(128);

    usePlaybackStore.setState({ frequencyData: new Uint8Array(128) });
    expect(shapesOfNextFrame()).toMatchObject(idleLine);
    expect(shapesOfNextFrame()).toHaveLength(0);
    usePlaybackStore.setState({ frequencyData: new Uint8Array(128).fill(41) });
    expect(shapesOfNextFrame()).toHaveLength(128);

    act(unmount);
    expect(frames.pendingLoops()).toBe(0);
  });
});
