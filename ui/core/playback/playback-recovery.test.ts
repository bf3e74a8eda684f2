import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createPlaybackStore, playRefusedMessage, streamFailedMessage } from './playback-store';
import { useUiPreferencesStore } from '../preferences/ui-preferences-store';
import { useRemoteConfigStore } from '../station/remote-config-store';
import { probeStream } from './stream-probe';
import { FakeAudioContext } from '../../test/fake-audio-context';

vi.mock('./stream-probe', () => ({ probeStream: vi.fn(async () => false) }));

// The player as the window runs it, with its timers, element and probe; every test starts a
// fresh run, a player of its own. The reconnect waits are drawn in the middle of their ranges.
let usePlaybackStore = createPlaybackStore();
const store = () => usePlaybackStore.getState();
const element = () => store().audioElement!;

const PRIMARY = 'http://radio.test/live';
const FALLBACK = 'http://radio.test/live?type=http';

/** Every stream address the element was given, without its fresh time suffix. */
const requested: string[] = [];

const fire = (name: string, audio = element()) => audio.dispatchEvent(new Event(name));

/** The element reports playing and, from now on, data and a position that `advance` moves. */
function startPlaying() {
  let position = 0;
  const audio = element();
  Object.defineProperty(audio, 'readyState', { configurable: true, get: () => 4 });
  Object.defineProperty(audio, 'paused', { configurable: true, get: () => false });
  Object.defineProperty(audio, 'currentTime', { configurable: true, get: () => position });
  fire('playing', audio);
  return { advance: () => (position += 1) };
}

function abortError() {
  return new DOMException(
    'The play() request was interrupted by a new load request.',
    'AbortError',
  );
}

beforeEach(() => {
  usePlaybackStore = createPlaybackStore();
  vi.useFakeTimers({ now: new Date('2026-03-12T08:00:00Z') });
  useRemoteConfigStore.setState({ stream: { primary: PRIMARY, fallback: FALLBACK } });
  useUiPreferencesStore.setState({ autoReconnect: true });
  requested.length = 0;
  FakeAudioContext.created = [];
  // Running: the recovery starts from a stream that a press has already started.
  vi.stubGlobal(
    'AudioContext',
    class extends FakeAudioContext {
      state = 'running';
    },
  );
  vi.stubGlobal('fetch', vi.fn().mockResolvedValue({ ok: false, status: 404 }));
  vi.spyOn(window, 'requestAnimationFrame').mockReturnValue(0);
  vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(function (
    this: HTMLMediaElement,
  ) {
    const src = this.getAttribute('src') ?? '';
    if (src) requested.push(src.replace(/[?&]ts=\d+$/, ''));
  });
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockResolvedValue(undefined);
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => undefined);
  vi.spyOn(console, 'info').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.mocked(probeStream).mockResolvedValue(false);
  vi.spyOn(Math, 'random').mockReturnValue(0.5);
  store().initAudio();
});

afterEach(() => {
  store().cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  window.localStorage.clear();
  window.sessionStorage.clear();
});

describe('reconnecting after a drop', () => {
  it('waits about 1, 2, 4, 8, 16, then 30 s between attempts and alternates the two addresses', () => {
    store().play();
    startPlaying();
    fire('error');
    expect(store()).toMatchObject({
      isPlaying: false,
      isReconnecting: true,
      error: streamFailedMessage,
    });

    const expected = [
      [500, FALLBACK],
      [2000, PRIMARY],
      [4000, FALLBACK],
      [8000, PRIMARY],
      [16000, FALLBACK],
      [22500, PRIMARY],
      [22500, FALLBACK],
    ] as const;
    for (const [wait, address] of expected) {
      const before = requested.length;
      vi.advanceTimersByTime(wait - 1);
      expect(requested.length).toBe(before);
      vi.advanceTimersByTime(1);
      expect(requested.at(-1)).toBe(address);
      expect(store()).toMatchObject({ isLoading: true, isReconnecting: true });
      fire('error');
    }
  });

  it.each([
    ['an "error" event', () => fire('error')],
    ['an "ended" event', () => fire('ended')],
    ['8 s without progress', () => vi.advanceTimersByTime(8000)],
  ])('%s while playing starts reconnecting; 30 s of sound reset the schedule', (_case, drop) => {
    store().play();
    const playback = startPlaying();
    // Progress keeps the watch quiet, however long it plays.
    const playFor = (seconds: number) => {
      for (let second = 0; second < seconds; second += 1) {
        playback.advance();
        vi.advanceTimersByTime(1000);
      }
    };
    playFor(20);
    expect(store().isReconnecting).toBe(false);

    drop();
    expect(store().isReconnecting).toBe(true);
    vi.advanceTimersByTime(500);
    expect(requested).toEqual([PRIMARY, FALLBACK]);
    startPlaying();
    expect(store()).toMatchObject({ isPlaying: true, isReconnecting: false, error: null });

    // Sound that drops again at once is one more failure: the wait grows.
    fire('error');
    vi.advanceTimersByTime(1999);
    expect(requested).toHaveLength(2);
    vi.advanceTimersByTime(1);
    expect(requested).toEqual([PRIMARY, FALLBACK, PRIMARY]);

    // After 30 s of sound the next drop starts again at the shortest wait.
    startPlaying();
    playFor(30);
    fire('error');
    vi.advanceTimersByTime(500);
    expect(requested).toEqual([PRIMARY, FALLBACK, PRIMARY, FALLBACK]);
  });

  it('asks no more when the stream stands still while paused by the element', () => {
    store().play();
    startPlaying();
    Object.defineProperty(element(), 'paused', { configurable: true, get: () => true });
    vi.advanceTimersByTime(60_000);
    expect(requested).toEqual([PRIMARY]);
    expect(store().isReconnecting).toBe(false);
  });

  it.each([
    ['pause', () => store().pause()],
    ['a press of the play button', () => store().togglePlay()],
    [
      'the end of the sleep timer',
      () => {
        store().setSleepTimer(1);
        vi.advanceTimersByTime(60_000);
      },
    ],
  ])('%s cancels the attempts', (_case, stop) => {
    store().play();
    startPlaying();
    fire('error');
    stop();
    const before = requested.length;
    vi.advanceTimersByTime(120_000);
    expect(requested.length).toBe(before);
    expect(store()).toMatchObject({ isReconnecting: false, isLoading: false, isPlaying: false });
  });

  it('early in an outage, a probe that finds the stream back ends a wait early', async () => {
    store().play();
    startPlaying();
    for (const wait of [500, 2000]) {
      fire('error');
      vi.advanceTimersByTime(wait);
    }
    // The third failure in a row waits 4 s; a probe asks after 3.
    fire('error');
    const before = requested.length;
    vi.mocked(probeStream).mockResolvedValue(true);
    await vi.advanceTimersByTimeAsync(3000);
    expect(probeStream).toHaveBeenCalledWith(expect.stringMatching(/^http:\/\/radio\.test\/live/));
    expect(requested.length).toBe(before + 1);
  });

  it('30 s into an outage the probes stop: only the attempts ask', async () => {
    store().play();
    startPlaying();
    const droppedAt = Date.now();
    const probedAt: number[] = [];
    vi.mocked(probeStream).mockImplementation(async () => {
      probedAt.push(Date.now() - droppedAt);
      return false;
    });
    fire('error');
    for (let second = 0; second < 180; second += 1) {
      await vi.advanceTimersByTimeAsync(1000);
      // Each attempt fails at once.
      if (store().isLoading) fire('error');
    }
    expect(probedAt.length).toBeGreaterThan(0);
    expect(Math.max(...probedAt)).toBeLessThan(30_000);
  });

  it('with the switch off, a failure stays stopped as before', () => {
    useUiPreferencesStore.setState({ autoReconnect: false });
    store().play();
    startPlaying();
    fire('ended');
    vi.advanceTimersByTime(10_000);
    expect(store().isReconnecting).toBe(false);
    fire('error');
    vi.advanceTimersByTime(120_000);
    expect(requested).toEqual([PRIMARY]);
    expect(store()).toMatchObject({
      isPlaying: false,
      isLoading: false,
      isReconnecting: false,
      error: streamFailedMessage,
    });
  });

  it('the switch is kept in local storage and is on by default', () => {
    window.localStorage.clear();
    useUiPreferencesStore.getState().setAutoReconnect(false);
    expect(window.localStorage.getItem('velmirana_auto_reconnect')).toBe('false');
    useUiPreferencesStore.getState().setAutoReconnect(true);
    expect(window.localStorage.getItem('velmirana_auto_reconnect')).toBe('true');
  });
});

describe('a request that never plays', () => {
  it.each([
    ['on', true, 1],
    ['off', false, 0],
  ])('fails after 15 s without "playing" (switch %s)', (_case, autoReconnect, laterRequests) => {
    useUiPreferencesStore.setState({ autoReconnect });
    store().play();
    // The element has had data, so its failure is no CORS refusal.
    startPlaying();
    fire('error');
    store().play();
    const before = requested.length;
    vi.advanceTimersByTime(14_999);
    expect(store().isLoading).toBe(true);
    vi.advanceTimersByTime(1);
    expect(store()).toMatchObject({ isLoading: false, error: streamFailedMessage });
    vi.advanceTimersByTime(1000);
    expect(requested.length - before).toBe(laterRequests);
  });

  it('a press while loading cancels the request', () => {
    store().play();
    store().togglePlay();
    expect(store()).toMatchObject({ isLoading: false, isPlaying: false });
    expect(element().getAttribute('src')).toBe('');
    vi.advanceTimersByTime(60_000);
    expect(requested).toEqual([PRIMARY]);
  });
});

describe('superseded requests', () => {
  it.each([
    ['a second play', () => store().play(), true],
    ['pause', () => store().pause(), false],
    [
      'the end of the sleep timer',
      () => {
        store().setSleepTimer(1);
        vi.advanceTimersByTime(60_000);
      },
      false,
    ],
  ])(
    "%s while loading: the first request's AbortError is no failure",
    async (_case, next, loading) => {
      let rejectFirst: (reason: unknown) => void = () => undefined;
      vi.mocked(HTMLMediaElement.prototype.play).mockImplementationOnce(
        () => new Promise((_resolve, reject) => (rejectFirst = reject)),
      );
      store().play();
      next();
      rejectFirst(abortError());
      await vi.advanceTimersByTimeAsync(0);
      expect(store()).toMatchObject({ error: null, isLoading: loading });
      expect(console.error).not.toHaveBeenCalled();
    },
  );

  it('a refusal of the current request is still reported', async () => {
    vi.mocked(HTMLMediaElement.prototype.play).mockRejectedValue(
      new DOMException('not allowed', 'NotAllowedError'),
    );
    useUiPreferencesStore.setState({ autoReconnect: false });
    store().play();
    startPlaying();
    fire('error');
    store().play();
    await vi.advanceTimersByTimeAsync(0);
    expect(store()).toMatchObject({ isLoading: false, error: playRefusedMessage });
  });
});

describe('a stream without CORS headers', () => {
  it('is tried again at once without a cross-origin mode, plays past the graph, and says why', () => {
    store().play();
    const first = element();
    expect(first.crossOrigin).toBe('anonymous');
    expect(FakeAudioContext.created[0].createMediaElementSource).toHaveBeenCalledWith(first);

    // Refused before any data, as CORS refuses a server without the headers.
    fire('error', first);
    const second = element();
    expect(second).not.toBe(first);
    expect(second.crossOrigin).toBeNull();
    expect(requested).toEqual([PRIMARY, PRIMARY]);
    expect(store()).toMatchObject({ isLoading: true, audioContext: null, analyser: null });
    expect(FakeAudioContext.created[0].close).toHaveBeenCalled();

    startPlaying();
    expect(console.warn).toHaveBeenCalledWith(expect.stringMatching(/without the audio graph/));
    // The visualizers get the synthetic spectrum: moving values, not the analyser's.
    const frame = Array.from(store().getFrequencyData()!);
    expect(frame.some((value) => value !== 77 && value > 0)).toBe(true);

    // The next press asks with CORS again, through a new graph.
    store().pause();
    store().play();
    expect(element().crossOrigin).toBe('anonymous');
    expect(FakeAudioContext.created).toHaveLength(2);
    expect(FakeAudioContext.created[1].createMediaElementSource).toHaveBeenCalledWith(element());
  });

  it('a stream that fails both ways is a failure, and the next try starts with CORS again', () => {
    useUiPreferencesStore.setState({ autoReconnect: false });
    store().play();
    fire('error');
    fire('error');
    expect(store()).toMatchObject({ isLoading: false, error: streamFailedMessage });
    expect(requested).toEqual([PRIMARY, PRIMARY]);
    store().play();
    expect(element().crossOrigin).toBe('anonymous');
  });

  it('a failure after data came is no CORS refusal', () => {
    useUiPreferencesStore.setState({ autoReconnect: false });
    store().play();
    startPlaying();
    store().pause();
    store().play();
    fire('error');
    expect(requested).toEqual([PRIMARY, PRIMARY]);
    expect(element().crossOrigin).toBe('anonymous');
  });
});

describe('a document loaded again after its page process died', () => {
  it.each([
    ['playing', () => startPlaying(), 1],
    ['reconnecting', () => fire('error'), 1],
    ['paused by the user', () => store().pause(), 0],
  ])('when the stream was %s, requests it %i time(s)', (_case, then, requests) => {
    store().play();
    startPlaying();
    then();

    // The old document is gone without its cleanup, as with a dead page process.
    usePlaybackStore = createPlaybackStore();
    requested.length = 0;
    store().initAudio();
    expect(requested).toHaveLength(requests);
  });

  it('a fresh start stays silent', () => {
    expect(requested).toEqual([]);
    expect(store().isLoading).toBe(false);
  });
});
