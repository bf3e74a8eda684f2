import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createTimeShiftBuffer, type TimeShiftBuffer } from './time-shift-buffer';
import { inactiveTimeShift, type TimeShiftView } from './time-shift-view';
import {
  bytesPerSecond,
  fakeMediaSource,
  type FakeSourceBuffer,
} from '../../test/fake-media-source';
import { FakeStreamTap } from '../../test/fake-stream-tap';

// The time-shift buffer against a source buffer that, like the engine's, refuses appends past
// its quota.

const settle = () => vi.advanceTimersByTimeAsync(0);

let tap: FakeStreamTap;
let buffer: () => FakeSourceBuffer;
let audio: HTMLAudioElement;
let paused: boolean;
let view: TimeShiftView;
let kept: TimeShiftBuffer;
let expired: number;

function start(quotaBytes: number, windowBytes: number) {
  tap = new FakeStreamTap();
  const media = fakeMediaSource(quotaBytes);
  buffer = () => media.buffers[0];
  audio = new Audio();
  let position = 0;
  paused = false;
  Object.defineProperty(audio, 'currentTime', {
    configurable: true,
    get: () => position,
    set: (value: number) => (position = value),
  });
  Object.defineProperty(audio, 'paused', { configurable: true, get: () => paused });
  view = inactiveTimeShift;
  expired = 0;
  kept = createTimeShiftBuffer(audio, {
    tap,
    media: media.handle,
    windowSeconds: 600,
    windowBytes,
    now: Date.now,
    publish: (next) => (view = next),
    data: () => undefined,
    ended: () => undefined,
    unsupported: () => undefined,
    undecodable: () => undefined,
    expired: () => (expired += 1),
  });
  kept.open('http://radio.test/live');
}

/** The connection brings `seconds` of audio in 1 s pieces, a second apart; playback moves on. */
async function bring(seconds: number) {
  for (let second = 0; second < seconds; second++) {
    tap.bring(1);
    if (!paused) audio.currentTime += 1;
    await vi.advanceTimersByTimeAsync(1000);
  }
}

beforeEach(() => {
  vi.useFakeTimers({ now: new Date('2026-03-12T08:00:00Z') });
  vi.stubGlobal('MediaSource', { isTypeSupported: () => true });
});

afterEach(() => {
  kept.close();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('the time-shift buffer', () => {
  it('stays within its bytes while playing: the oldest audio is evicted before the quota', async () => {
    start(30 * bytesPerSecond, 20 * bytesPerSecond);
    await settle();
    await bring(60);
    expect(buffer().refusedAppends).toBe(0);
    expect(buffer().heldBytes).toBeLessThanOrEqual(22 * bytesPerSecond);
    expect(tap.current!.closed).toBe(false);
  });

  it('paused, a refused append means the window is full: the connection closes', async () => {
    start(30 * bytesPerSecond, 100 * bytesPerSecond);
    await settle();
    await bring(5);
    paused = true;
    kept.paused();
    await bring(40);
    expect(buffer().refusedAppends).toBeGreaterThan(0);
    expect(tap.current!.closed).toBe(true);
    // What the buffer holds stays, from the paused place on.
    expect(view.behindLiveSeconds).toBeGreaterThan(0);
  });

  it("starts where the engine's buffered ranges start, and seeks stay inside them", async () => {
    start(100 * bytesPerSecond, 100 * bytesPerSecond);
    await settle();
    await bring(30);
    const keptFromBefore = view.keptFrom!;
    // The engine evicted the first 10 s on its own.
    buffer().start = 10;
    await bring(1);
    expect(view.keptFrom! - keptFromBefore).toBeGreaterThanOrEqual(9_000);
    kept.seekBy(-1000);
    expect(audio.currentTime).toBeGreaterThanOrEqual(10);
  });

  it('a place kept an hour after the pause is given up, not before', async () => {
    start(100 * bytesPerSecond, 100 * bytesPerSecond);
    await settle();
    await bring(10);
    paused = true;
    kept.paused();
    await vi.advanceTimersByTimeAsync(59 * 60_000);
    expect(expired).toBe(0);
    await vi.advanceTimersByTimeAsync(2 * 60_000);
    expect(expired).toBeGreaterThan(0);
  });
});
