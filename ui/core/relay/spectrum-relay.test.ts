import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ElectronAPI } from '../host/bridge';
import { encodeSpectrumFrame, miniPlayerHeartbeatMs } from './relay-protocol';
import { SpectrumRelay } from './spectrum-relay';

let nextFrame: FrameRequestCallback | undefined;
let relay: SpectrumRelay | undefined;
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
  relay?.stop();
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

function startRelay(readFrame: () => Uint8Array | null): SpectrumRelay {
  relay = new SpectrumRelay(readFrame);
  relay.start();
  return relay;
}

describe('SpectrumRelay', () => {
  it('sends a frame every animation frame, and waits to be restarted when there is none', () => {
    const send = vi.fn().mockResolvedValue(undefined);
    bridgeWith(send);
    let frame: Uint8Array | null = null;
    const relay = startRelay(() => frame);
    relay.miniPlayerAsked();

    runFrame();
    expect(send).not.toHaveBeenCalled();
    expect(nextFrame).toBeUndefined();
    frame = Uint8Array.from([3, 4]);
    relay.wake();
    runFrame();
    runFrame();
    expect(send.mock.calls).toEqual([['[3,4]'], ['[3,4]']]);
    expect(nextFrame).toBeDefined();
  });

  it('reads no spectrum without the bridge member and survives a failing read', () => {
    const readFrame = vi.fn(() => {
      throw new Error('analyser gone');
    });
    startRelay(readFrame).miniPlayerAsked();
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
    const relay = startRelay(readFrame);
    const sentFrames = () => send.mock.calls.length;
    runFrame();
    expect(readFrame).not.toHaveBeenCalled();
    expect(nextFrame).toBeUndefined();

    relay.miniPlayerAsked();
    runFrame();
    expect(sentFrames()).toBe(1);

    hidden = true;
    document.dispatchEvent(new Event('visibilitychange'));
    send.mockClear();
    vi.advanceTimersByTime(160);
    expect(sentFrames()).toBe(10);

    relay.miniPlayerAsked();
    vi.advanceTimersByTime(2 * miniPlayerHeartbeatMs);
    expect(sentFrames()).toBeGreaterThan(100);
    vi.advanceTimersByTime(2 * miniPlayerHeartbeatMs);
    send.mockClear();
    vi.advanceTimersByTime(160);
    expect(sentFrames()).toBe(0);
  });

  it('once stopped, asks for no frame and no longer follows the document or a mini player', () => {
    const send = vi.fn().mockResolvedValue(undefined);
    bridgeWith(send);
    const relay = startRelay(() => Uint8Array.from([1]));
    relay.miniPlayerAsked();
    relay.stop();
    expect(nextFrame).toBeUndefined();

    hidden = true;
    document.dispatchEvent(new Event('visibilitychange'));
    relay.miniPlayerAsked();
    relay.wake();
    vi.advanceTimersByTime(160);
    expect(nextFrame).toBeUndefined();
    expect(send).not.toHaveBeenCalled();
  });
});
