import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ElectronAPI } from './bridge';
import { encodeSpectrumFrame, startSpectrumBroadcast } from './spectrum-broadcast';

let nextFrame: FrameRequestCallback | undefined;
let hidden = false;

function runFrame() {
  const frame = nextFrame!;
  nextFrame = undefined;
  frame(0);
}

beforeEach(() => {
  vi.useFakeTimers();
  hidden = false;
  vi.spyOn(document, 'hidden', 'get').mockImplementation(() => hidden);
  vi.spyOn(window, 'requestAnimationFrame').mockImplementation((callback) => {
    nextFrame = callback;
    return 1;
  });
  vi.spyOn(window, 'cancelAnimationFrame').mockImplementation(() => {
    nextFrame = undefined;
  });
});

afterEach(() => {
  delete window.electronAPI;
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function bridgeWith(broadcastFreqData: ElectronAPI['broadcastFreqData']) {
  window.electronAPI = { broadcastFreqData } as unknown as ElectronAPI;
}

describe('encodeSpectrumFrame', () => {
  it('writes the bytes as a JSON array without spaces', () => {
    expect(encodeSpectrumFrame(Uint8Array.from([0, 17, 255]))).toBe('[0,17,255]');
    expect(JSON.parse(encodeSpectrumFrame(new Uint8Array(128)))).toHaveLength(128);
  });
});

describe('startSpectrumBroadcast', () => {
  it('sends a frame every animation frame once there is a buffer', () => {
    const send = vi.fn().mockResolvedValue(undefined);
    bridgeWith(send);
    let frame: Uint8Array | null = null;
    startSpectrumBroadcast(() => frame);

    runFrame();
    expect(send).not.toHaveBeenCalled();
    frame = Uint8Array.from([3, 4]);
    runFrame();
    runFrame();
    expect(send.mock.calls).toEqual([['[3,4]'], ['[3,4]']]);
  });

  it('reads no spectrum without the bridge member and survives a failing read', () => {
    const readFrame = vi.fn(() => {
      throw new Error('analyser gone');
    });
    startSpectrumBroadcast(readFrame);
    runFrame();
    expect(readFrame).not.toHaveBeenCalled();

    bridgeWith(vi.fn());
    runFrame();
    expect(readFrame).toHaveBeenCalledTimes(1);
    expect(nextFrame).toBeDefined();
  });

  it('keeps sending on a timer while the window is hidden', () => {
    const send = vi.fn().mockResolvedValue(undefined);
    bridgeWith(send);
    startSpectrumBroadcast(() => Uint8Array.from([9]));
    // Loops of earlier tests also wake on visibility changes; count only this one's frames.
    const sentFrames = () => send.mock.calls.filter(([json]) => json === '[9]').length;

    hidden = true;
    document.dispatchEvent(new Event('visibilitychange'));
    vi.advanceTimersByTime(160);
    expect(sentFrames()).toBe(10);

    hidden = false;
    document.dispatchEvent(new Event('visibilitychange'));
    send.mockClear();
    vi.advanceTimersByTime(160);
    expect(sentFrames()).toBe(0);
  });
});
