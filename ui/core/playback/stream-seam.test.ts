import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createStreamRunner, restingStreamOutput, type StreamOutput } from './stream-runner';
import { streamFailedMessage } from './stream-machine';
import { useRemoteConfigStore } from '../station/remote-config-store';
import { FakeAudioContext } from '../../test/fake-audio-context';
import { fakeMediaSource } from '../../test/fake-media-source';
import { FakeStreamTap } from '../../test/fake-stream-tap';

vi.mock('./stream-probe', () => ({ probeStream: vi.fn(async () => false) }));

// The seam between the stream's rule book and what carries it out: the runner plays the kept
// window from a fake host tap and a fake media source, and each row drops the connection in
// one situation of the listener's.

const PRIMARY = 'http://radio.test/live';
const FALLBACK = 'http://radio.test/live?type=http';

const settle = () => vi.advanceTimersByTimeAsync(0);

function startPlayer(reconnects: boolean) {
  const tap = new FakeStreamTap();
  const media = fakeMediaSource();
  let output: StreamOutput = restingStreamOutput;
  const runner = createStreamRunner({
    read: () => output,
    write: (changes) => (output = { ...output, ...changes }),
    settings: () => ({ autoReconnect: reconnects }),
    timeShiftTap: () => tap,
    openMediaSource: () => media.handle,
    keptWindowSeconds: 600,
    keptWindowBytes: 10_000_000,
    publishTimeShift: () => undefined,
  });
  const audio = runner.createElement();
  output = { ...output, audioElement: audio };
  let position = 0;
  let paused = true;
  Object.defineProperty(audio, 'currentTime', {
    configurable: true,
    get: () => position,
    set: (value: number) => (position = value),
  });
  Object.defineProperty(audio, 'paused', { configurable: true, get: () => paused });
  Object.defineProperty(audio, 'readyState', { configurable: true, get: () => 4 });
  audio.play = () => {
    paused = false;
    return Promise.resolve();
  };
  /** The element said "playing" and has not paused since: the listener hears the stream. */
  let sounding = false;
  audio.pause = () => {
    paused = true;
    sounding = false;
  };
  return {
    runner,
    tap,
    buffer: () => media.buffers.at(-1)!,
    flags: () => {
      const { isPlaying, isLoading, isReconnecting, error } = output;
      return { isPlaying, isLoading, isReconnecting, error };
    },
    heard: () => sounding,
    /** The element has data and says it plays. */
    sounds: () => {
      sounding = true;
      audio.dispatchEvent(new Event('playing'));
    },
    stop: () => {
      runner.dispatch({ type: 'stop' });
    },
  };
}

type Player = ReturnType<typeof startPlayer>;
type Flags = ReturnType<Player['flags']>;

const idle: Flags = { isPlaying: false, isLoading: false, isReconnecting: false, error: null };
const failedIdle: Flags = { ...idle, error: streamFailedMessage };
const reconnecting: Flags = { ...failedIdle, isReconnecting: true };
const playing: Flags = { ...idle, isPlaying: true };

/** Plays 40 s of the stream at the live edge. */
async function playAtLive(player: Player) {
  player.runner.dispatch({ type: 'play' });
  await settle();
  player.tap.bring(40);
  await settle();
  player.sounds();
}

const places = {
  /** Pressed Play; the connection is the press's own. */
  'at live': async (player: Player) => playAtLive(player),
  'behind live': async (player: Player) => {
    await playAtLive(player);
    player.runner.seekBy(-20);
  },
  paused: async (player: Player) => {
    await playAtLive(player);
    player.stop();
  },
};

interface Row {
  place: keyof typeof places;
  /**
   * `after data`: the connection that brought the place's audio drops. `before data`: at live,
   * the press's connection ends with nothing; elsewhere, the reconnection that follows a drop
   * ends with nothing.
   */
  drop: 'before data' | 'after data';
  reconnects: boolean;
  flags: Flags;
  heardStopped: boolean;
  opened: string[];
}

const rows: Row[] = [
  {
    place: 'at live',
    drop: 'before data',
    reconnects: true,
    flags: reconnecting,
    heardStopped: false,
    opened: [PRIMARY, FALLBACK],
  },
  {
    place: 'at live',
    drop: 'before data',
    reconnects: false,
    flags: failedIdle,
    heardStopped: false,
    opened: [PRIMARY],
  },
  {
    place: 'at live',
    drop: 'after data',
    reconnects: true,
    flags: reconnecting,
    heardStopped: true,
    opened: [PRIMARY, FALLBACK],
  },
  {
    place: 'at live',
    drop: 'after data',
    reconnects: false,
    flags: failedIdle,
    heardStopped: true,
    opened: [PRIMARY],
  },
  {
    place: 'behind live',
    drop: 'after data',
    reconnects: true,
    flags: playing,
    heardStopped: false,
    opened: [PRIMARY, FALLBACK],
  },
  {
    place: 'behind live',
    drop: 'before data',
    reconnects: true,
    flags: playing,
    heardStopped: false,
    opened: [PRIMARY, FALLBACK, PRIMARY],
  },
  {
    place: 'behind live',
    drop: 'after data',
    reconnects: false,
    flags: failedIdle,
    heardStopped: true,
    opened: [PRIMARY],
  },
  {
    place: 'paused',
    drop: 'after data',
    reconnects: true,
    flags: idle,
    heardStopped: false,
    opened: [PRIMARY, FALLBACK],
  },
  {
    place: 'paused',
    drop: 'before data',
    reconnects: true,
    flags: idle,
    heardStopped: false,
    opened: [PRIMARY, FALLBACK, PRIMARY],
  },
  {
    place: 'paused',
    drop: 'after data',
    reconnects: false,
    flags: idle,
    heardStopped: false,
    opened: [PRIMARY],
  },
];

beforeEach(() => {
  vi.useFakeTimers({ now: new Date('2026-03-12T08:00:00Z') });
  useRemoteConfigStore.setState({ stream: { primary: PRIMARY, fallback: FALLBACK } });
  vi.stubGlobal('AudioContext', FakeAudioContext);
  vi.stubGlobal('MediaSource', { isTypeSupported: () => true });
  vi.spyOn(Math, 'random').mockReturnValue(0.5);
  vi.spyOn(console, 'info').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  window.sessionStorage.clear();
});

describe('a dropped connection, wherever the listener is', () => {
  it.each(rows)(
    '$place, $drop, reconnecting $reconnects',
    async ({ place, drop, reconnects, ...expected }) => {
      const player = startPlayer(reconnects);
      if (place === 'at live' && drop === 'before data') {
        player.runner.dispatch({ type: 'play' });
        await settle();
      } else {
        await places[place](player);
      }
      const heardBefore = player.heard();
      player.tap.drop();
      await settle();
      if (drop === 'before data' && place !== 'at live') {
        // The first reconnection (after the wait of about 0.5 s) ends with nothing.
        await vi.advanceTimersByTimeAsync(1000);
        player.tap.drop();
        await settle();
      }
      const flags = player.flags();
      const heardStopped = heardBefore && !player.heard();
      // Long enough for one more attempt (about 2 s after a second failure), short of a third.
      await vi.advanceTimersByTimeAsync(2500);
      expect({ flags, heardStopped, opened: player.tap.opened }).toEqual(expected);
    },
  );
});

describe('the seam beyond drops', () => {
  it('a decode error drops the buffer, not time shift: the next attempt fills a fresh one', async () => {
    const player = startPlayer(true);
    await playAtLive(player);
    const first = player.buffer();
    first.dispatchEvent(new Event('error'));
    await vi.advanceTimersByTimeAsync(1000);
    expect(player.tap.opened).toEqual([PRIMARY, FALLBACK]);
    player.tap.bring(5);
    await settle();
    expect(player.buffer()).not.toBe(first);
    expect(player.buffer().end).toBeGreaterThan(0);
  });

  it('the watch for waking and the network runs only with an element, and stops with the player', () => {
    const listening = () => {
      const added = vi.mocked(window.addEventListener).mock.calls.filter(([n]) => n === 'online');
      const removed = vi
        .mocked(window.removeEventListener)
        .mock.calls.filter(([n]) => n === 'online');
      return added.length - removed.length;
    };
    vi.spyOn(window, 'addEventListener');
    vi.spyOn(window, 'removeEventListener');
    const ticking = () => vi.getTimerCount();
    const before = ticking();
    // A window that plays nothing (the mini player) creates a runner but no element.
    const runnerOnly = createStreamRunner({
      read: () => ({}) as StreamOutput,
      write: () => undefined,
      settings: () => ({ autoReconnect: true }),
      timeShiftTap: () => null,
      openMediaSource: () => fakeMediaSource().handle,
      keptWindowSeconds: 600,
      keptWindowBytes: 10_000_000,
      publishTimeShift: () => undefined,
    });
    expect([listening(), ticking()]).toEqual([0, before]);
    const player = startPlayer(true);
    expect([listening(), ticking()]).toEqual([1, before + 1]);
    player.runner.release();
    expect([listening(), ticking()]).toEqual([0, before]);
    expect(runnerOnly.state().phase).toBe('idle');
  });
});
