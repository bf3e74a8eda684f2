import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ElectronAPI } from '../host/bridge';
import {
  encodeSpectrumFrame,
  miniPlayerAsked,
  miniPlayerHeartbeatMs,
  startSpectrumBroadcast,
} from './spectrum-broadcast';

let nextFrame: FrameRequestCallback | undefined;
let hidden = false;

function runFrame() {
  const frame = nextFrame!;
  nextFrame = undefined;
  frame(0);
}

beforeEach(() => {
  vi.useFakeTimers({
    toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'performance'],
  });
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
  // Every test's fake clock starts at zero; each starts later than the last one ended, so a mini
  // player that asked in an earlier test has been quiet long enough to count as closed.
  let startAt = 0;
  beforeEach(() => {
    startAt += 100 * miniPlayerHeartbeatMs;
    vi.advanceTimersByTime(startAt);
  });

  it('sends a frame every animation frame, and waits to be restarted when there is none', () => {
    const send = vi.fn().mockResolvedValue(undefined);
    bridgeWith(send);
    miniPlayerAsked();
    let frame: Uint8Array | null = null;
    const restart = startSpectrumBroadcast(() => frame);

    runFrame();
    expect(send).not.toHaveBeenCalled();
    expect(nextFrame).toBeUndefined();
    frame = Uint8Array.from([3, 4]);
    restart();
    runFrame();
    runFrame();
    expect(send.mock.calls).toEqual([['[3,4]'], ['[3,4]']]);
    expect(nextFrame).toBeDefined();
  });

  it('reads no spectrum without the bridge member and survives a failing read', () => {
    miniPlayerAsked();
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

  it('makes frames only while a mini player keeps asking, on a timer while hidden', () => {
    const send = vi.fn().mockResolvedValue(undefined);
    bridgeWith(send);
    const readFrame = vi.fn(() => Uint8Array.from([9]));
    startSpectrumBroadcast(readFrame);
    // Loops of earlier tests wake as well; count only this one's frames.
    const sentFrames = () => send.mock.calls.filter(([json]) => json === '[9]').length;
    runFrame();
    expect(readFrame).not.toHaveBeenCalled();
    expect(nextFrame).toBeUndefined();

    miniPlayerAsked();
    runFrame();
    expect(sentFrames()).toBe(1);

    hidden = true;
    document.dispatchEvent(new Event('visibilitychange'));
    send.mockClear();
    vi.advanceTimersByTime(160);
    expect(sentFrames()).toBe(10);

    miniPlayerAsked();
    vi.advanceTimersByTime(2 * miniPlayerHeartbeatMs);
    expect(sentFrames()).toBeGreaterThan(100);
    vi.advanceTimersByTime(2 * miniPlayerHeartbeatMs);
    send.mockClear();
    vi.advanceTimersByTime(160);
    expect(sentFrames()).toBe(0);
  });
});
