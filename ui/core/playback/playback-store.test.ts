import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  type PlaybackState,
  playRefusedMessage,
  streamFailedMessage,
  usePlaybackStore,
} from './playback-store';
import { useUiPreferencesStore } from '../preferences/ui-preferences-store';
import { overBuiltIn, useRemoteConfigStore } from '../station/remote-config-store';
import { builtInConfig } from '../station/station';
import { FakeAudioContext } from '../../test/fake-audio-context';

const initialPlayback = usePlaybackStore.getState();
const initialRemoteConfig = useRemoteConfigStore.getState();
const store = () => usePlaybackStore.getState();

function respondWith(body: unknown, status = 200) {
  const fetchMock = vi.fn().mockResolvedValue({ ok: status < 300, status, json: async () => body });
  vi.stubGlobal('fetch', fetchMock);
  return fetchMock;
}

function enterMiniWindow() {
  window.location.hash = '#/mini';
}

beforeEach(() => {
  vi.useFakeTimers({ now: new Date('2026-03-12T08:00:00Z') });
  usePlaybackStore.setState(initialPlayback, true);
  useRemoteConfigStore.setState(initialRemoteConfig, true);
  window.localStorage.clear();
  window.sessionStorage.clear();
  FakeAudioContext.created = [];
  vi.spyOn(window, 'requestAnimationFrame').mockReturnValue(0);
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockResolvedValue(undefined);
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => undefined);
  vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(() => undefined);
  vi.spyOn(console, 'info').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  respondWith({});
});

afterEach(() => {
  window.location.hash = '';
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('initAudio', () => {
  it('prepares a silent element with the stored volume and polls at once, then every 15 s', () => {
    window.localStorage.setItem('velmirana_volume', '0');
    const fetchMock = respondWith({});

    store().initAudio();

    const audio = store().audioElement!;
    expect(audio.preload).toBe('none');
    expect(audio.crossOrigin).toBe('anonymous');
    expect(audio.volume).toBe(0);
    expect(store()).toMatchObject({ volume: 0, isMuted: false, isPlaying: false });
    expect(HTMLMediaElement.prototype.play).not.toHaveBeenCalled();
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(fetchMock).toHaveBeenCalledWith(builtInConfig.api.nowPlaying);
    vi.advanceTimersByTime(15000);
    expect(fetchMock).toHaveBeenCalledTimes(2);
  });

  it('keeps the first element when called again', () => {
    store().initAudio();
    const first = store().audioElement;
    store().initAudio();
    expect(store().audioElement).toBe(first);
  });
});

describe('element events', () => {
  const fire = (...names: string[]) => {
    for (const name of names) store().audioElement!.dispatchEvent(new Event(name));
  };
  const loading = () => {
    store().play();
  };
  const playing = () => {
    store().play();
    fire('playing');
  };

  it.each([
    ['loading', loading, 'playing', { isPlaying: true, isLoading: false, isBuffering: false }],
    ['loading', loading, 'waiting', { isPlaying: false, isLoading: true, isBuffering: true }],
    ['playing', playing, 'waiting', { isPlaying: true, isLoading: false, isBuffering: true }],
    [
      'buffering',
      () => (playing(), fire('waiting')),
      'canplay',
      { isPlaying: true, isBuffering: false },
    ],
    [
      'buffering',
      () => (playing(), fire('waiting')),
      'pause',
      { isPlaying: false, isLoading: false, isBuffering: true },
    ],
    ['paused by the element', () => (playing(), fire('pause')), 'playing', { isPlaying: true }],
    [
      'stopped',
      () => undefined,
      'error',
      { isPlaying: false, isLoading: false, isBuffering: false, error: streamFailedMessage },
    ],
  ] satisfies [string, () => void, string, Partial<PlaybackState>][])(
    'when %s, "%s" sets the playback flags',
    (_state, reach, eventName, expected) => {
      store().initAudio();
      reach();
      fire(eventName);
      expect(store()).toMatchObject(expected);
    },
  );
});

describe('play', () => {
  it('requests the configured stream with a fresh time suffix', () => {
    useRemoteConfigStore.setState({
      stream: { primary: 'https://remote.example/live', fallback: '' },
    });
    store().initAudio();
    store().play();

    const audio = store().audioElement!;
    expect(audio.src).toBe(`https://remote.example/live?ts=${Date.now()}`);
    expect(audio.load).toHaveBeenCalled();
    expect(audio.play).toHaveBeenCalled();
    expect(store()).toMatchObject({ isLoading: true, error: null });
    expect(console.info).toHaveBeenCalledWith(
      '[Radio] Playing stream:',
      'https://remote.example/live',
    );
  });

  it('falls back to the built-in stream when the configured one is empty', () => {
    useRemoteConfigStore.setState(
      overBuiltIn({ ...builtInConfig, stream: { primary: '', fallback: '' } }),
    );
    store().initAudio();
    store().play();
    expect(store().audioElement!.src).toBe(`${builtInConfig.stream.primary}?ts=${Date.now()}`);
  });

  it('reports a refused start of playback', async () => {
    const refusal = new DOMException('not allowed', 'NotAllowedError');
    vi.mocked(HTMLMediaElement.prototype.play).mockRejectedValue(refusal);
    store().initAudio();
    store().play();
    await vi.waitFor(() => expect(store().error).toBe(playRefusedMessage));
    expect(store().isLoading).toBe(false);
    expect(console.error).toHaveBeenCalledWith('Play error:', refusal);
  });

  it('before initAudio creates the element and plays 150 ms later', () => {
    store().play();
    expect(store().audioElement).not.toBeNull();
    expect(HTMLMediaElement.prototype.play).not.toHaveBeenCalled();
    vi.advanceTimersByTime(150);
    expect(HTMLMediaElement.prototype.play).toHaveBeenCalledTimes(1);
  });

  it('measures the spectrum through an analyser and wakes a suspended context', () => {
    vi.stubGlobal('AudioContext', FakeAudioContext);
    store().initAudio();
    store().play();

    const [context] = FakeAudioContext.created;
    expect(context.createMediaElementSource).toHaveBeenCalledWith(store().audioElement);
    expect(context.analyser).toMatchObject({ fftSize: 256, smoothingTimeConstant: 0.8 });
    expect(context.source.connect).toHaveBeenCalledWith(context.analyser);
    expect(context.analyser.connect).toHaveBeenCalledWith(context.destination);
    expect(context.resume).toHaveBeenCalled();
    expect(store().frequencyData).toHaveLength(128);

    store().play();
    expect(FakeAudioContext.created).toHaveLength(1);
  });

  it('uses a silent 128-value spectrum when the audio graph is unavailable', () => {
    store().initAudio();
    store().play();
    expect(store().audioContext).toBeNull();
    expect(store().frequencyData).toEqual(new Uint8Array(128));
    expect(console.warn).toHaveBeenCalledWith(
      'Web Audio API unavailable, using fallback animation:',
      expect.anything(),
    );
  });

  it('after cleanup builds a new graph, closing one that cannot take the element', () => {
    vi.stubGlobal('AudioContext', FakeAudioContext);
    store().initAudio();
    store().play();
    store().cleanup();
    expect(FakeAudioContext.created[0].close).toHaveBeenCalled();

    vi.stubGlobal(
      'AudioContext',
      class extends FakeAudioContext {
        createMediaElementSource = vi.fn(() => {
          throw new DOMException('already connected', 'InvalidStateError');
        });
      },
    );
    store().play();
    expect(FakeAudioContext.created[1].close).toHaveBeenCalled();
    expect(store().frequencyData).toHaveLength(128);
    expect(HTMLMediaElement.prototype.play).toHaveBeenCalledTimes(2);
  });
});

describe('pause and togglePlay', () => {
  it('pause drops the stream connection and clears the play flags', () => {
    store().initAudio();
    store().play();
    store().audioElement!.dispatchEvent(new Event('playing'));
    store().audioElement!.dispatchEvent(new Event('waiting'));
    store().pause();
    expect(HTMLMediaElement.prototype.pause).toHaveBeenCalled();
    expect(store().audioElement!.getAttribute('src')).toBe('');
    expect(store()).toMatchObject({ isPlaying: false, isLoading: false, isBuffering: false });
  });

  it.each([
    ['playing', { isPlaying: true, isLoading: false }, 'pause'],
    ['stopped', { isPlaying: false, isLoading: false }, 'play'],
    // A press while a request loads or a dropped stream is brought back cancels it.
    ['still loading', { isPlaying: false, isLoading: true }, 'pause'],
    ['reconnecting', { isPlaying: false, isReconnecting: true }, 'pause'],
  ] as const)('when %s, togglePlay calls %s', (_situation, flags, expected) => {
    store().initAudio();
    usePlaybackStore.setState(flags);
    store().togglePlay();
    const played = vi.mocked(HTMLMediaElement.prototype.play).mock.calls.length > 0;
    expect(played ? 'play' : 'pause').toBe(expected);
  });
});

describe('volume', () => {
  it.each([
    [1.4, 1, '1', false],
    [-0.2, 0, '0', true],
    [0.55, 0.55, '0.55', false],
  ])('setVolume(%s) applies %s, stores "%s", muted %s', (requested, applied, stored, muted) => {
    store().initAudio();
    usePlaybackStore.setState({ isMuted: true });
    store().setVolume(requested);
    expect(store().audioElement!.volume).toBe(applied);
    expect(window.localStorage.getItem('velmirana_volume')).toBe(stored);
    expect(store()).toMatchObject({ volume: applied, isMuted: muted });
  });

  it('toggleMute does nothing before initAudio', () => {
    store().toggleMute();
    expect(store().isMuted).toBe(false);
  });

  it('toggleMute silences the element and restores the kept volume', () => {
    store().initAudio();
    store().setVolume(0.4);
    store().toggleMute();
    expect(store().audioElement!.volume).toBe(0);
    expect(store()).toMatchObject({ isMuted: true, volume: 0.4 });
    store().toggleMute();
    expect(store().audioElement!.volume).toBe(0.4);
    expect(store().isMuted).toBe(false);
  });

  it('unmuting a zero volume plays at 0.7 and keeps the field at 0', () => {
    store().initAudio();
    store().setVolume(0);
    store().toggleMute();
    expect(store().audioElement!.volume).toBe(0.7);
    expect(store()).toMatchObject({ isMuted: false, volume: 0 });
  });
});

describe('fetchNowPlaying', () => {
  const answer = {
    station: { name: 'Velmirana FM' },
    listeners: { current: 41 },
    live: { is_live: true },
    now_playing: { song: { title: 'On Patience', artist: 'Ven. Thero', album: '', art: 'a.jpg' } },
    song_history: [{ played_at: 0, song: { title: 'Ratana Sutta', artist: 'Maha Sangha' } }],
  };

  it('replaces nowPlaying and history in one change', async () => {
    respondWith(answer);
    const changes = vi.fn();
    const unsubscribe = usePlaybackStore.subscribe(changes);
    await store().fetchNowPlaying();
    unsubscribe();
    expect(changes).toHaveBeenCalledTimes(1);
    expect(store().nowPlaying).toMatchObject({ title: 'On Patience', listeners: 41, isLive: true });
    expect(store().history).toEqual([
      { playedAt: '', title: 'Ratana Sutta', artist: 'Maha Sangha', artUrl: '' },
    ]);
  });

  it('changes nothing when the answer is the same as before', async () => {
    respondWith(answer);
    await store().fetchNowPlaying();
    const changes = vi.fn();
    const unsubscribe = usePlaybackStore.subscribe(changes);
    await store().fetchNowPlaying();
    unsubscribe();
    expect(changes).not.toHaveBeenCalled();
  });

  it('keeps the records that a new song leaves as they were', async () => {
    respondWith(answer);
    await store().fetchNowPlaying();
    const { nowPlaying, history } = store();
    respondWith({
      ...answer,
      now_playing: { song: { title: 'Mangala Sutta', artist: 'Maha Sangha' } },
      song_history: [{ played_at: 0, song: answer.now_playing.song }, ...answer.song_history],
    });
    await store().fetchNowPlaying();
    expect(store().nowPlaying).not.toBe(nowPlaying);
    expect(store().history).toHaveLength(2);
    expect(store().history[1]).toBe(history[0]);
  });

  it('ignores a failed status silently', async () => {
    respondWith(answer, 404);
    await store().fetchNowPlaying();
    expect(store().nowPlaying).toBeNull();
    expect(console.warn).not.toHaveBeenCalled();
  });

  it.each([
    ['an unreachable service', () => vi.fn().mockRejectedValue(new TypeError('Failed to fetch'))],
    [
      'a body that is not JSON',
      () => vi.fn().mockResolvedValue({ ok: true, json: () => Promise.reject(new SyntaxError()) }),
    ],
    [
      'an answer that is not an object',
      () => vi.fn().mockResolvedValue({ ok: true, json: async () => 'on air' }),
    ],
  ])('keeps the state and warns after %s', async (_case, makeFetch) => {
    vi.stubGlobal('fetch', makeFetch());
    await store().fetchNowPlaying();
    expect(store().nowPlaying).toBeNull();
    expect(console.warn).toHaveBeenCalledWith('Now playing fetch failed:', expect.any(Error));
  });
});

describe('sleep timer', () => {
  it('counts down against the clock and pauses at zero', () => {
    store().initAudio();
    usePlaybackStore.setState({ isPlaying: true });
    store().setSleepTimer(5);
    expect(store().sleepTimer).toEqual({
      active: true,
      endTime: Date.now() + 300_000,
      remainingSeconds: 300,
    });

    vi.advanceTimersByTime(1000);
    expect(store().sleepTimer.remainingSeconds).toBe(299);

    // A stalled tick: the clock moved on by two minutes while no tick ran.
    vi.setSystemTime(Date.now() + 120_000);
    vi.advanceTimersByTime(1000);
    expect(store().sleepTimer.remainingSeconds).toBe(178);

    vi.advanceTimersByTime(178_000);
    expect(store().sleepTimer).toEqual({ active: false, endTime: null, remainingSeconds: 0 });
    expect(store().isPlaying).toBe(false);
    expect(HTMLMediaElement.prototype.pause).toHaveBeenCalled();
  });

  it('keeps a single tick when restarted, and none once cancelled', () => {
    const timersBefore = vi.getTimerCount();
    store().setSleepTimer(5);
    store().setSleepTimer(10);
    expect(vi.getTimerCount()).toBe(timersBefore + 1);
    expect(store().sleepTimer.remainingSeconds).toBe(600);
    store().cancelSleepTimer();
    expect(vi.getTimerCount()).toBe(timersBefore);
  });
});

describe('sleep timer fade-out', () => {
  const secondsLeft = () => (store().sleepTimer.endTime! - Date.now()) / 1000;
  /** Runs the clock on to `left` seconds before the timer's end; answers what the element plays. */
  const heardAt = (left: number) => {
    vi.advanceTimersByTime((secondsLeft() - left) * 1000);
    return store().audioElement!.volume;
  };

  function playWithTimer(fadeOut: boolean) {
    useUiPreferencesStore.getState().setSleepFadeOut(fadeOut);
    store().initAudio();
    store().setVolume(0.8);
    store().play();
    store().audioElement!.dispatchEvent(new Event('playing'));
    store().setSleepTimer(1);
  }

  it('lowers what is heard to silence over the last 30 s; the slider keeps the chosen volume', () => {
    playWithTimer(true);
    const curve = [45, 30, 24, 15, 6, 0.1].map((left) => [left, heardAt(left)]);
    expect(curve.map(([left, heard]) => [left, Number(heard.toFixed(3))])).toEqual([
      [45, 0.8],
      [30, 0.8],
      [24, 0.64],
      [15, 0.4],
      [6, 0.16],
      [0.1, 0.003],
    ]);
    expect(store().volume).toBe(0.8);
    expect(store().isPlaying).toBe(true);
  });

  it("pauses at the end and gives the element the listener's volume back for the next play", () => {
    playWithTimer(true);
    heardAt(10);
    vi.advanceTimersByTime(10_000);
    expect(store()).toMatchObject({ isPlaying: false, volume: 0.8 });
    expect(store().sleepTimer.active).toBe(false);
    expect(store().audioElement!.volume).toBe(0.8);
    vi.advanceTimersByTime(5000);
    expect(store().audioElement!.volume).toBe(0.8);
  });

  it("cancelled during the fade gives back the listener's volume at once", () => {
    playWithTimer(true);
    expect(heardAt(15)).toBeCloseTo(0.4);
    store().cancelSleepTimer();
    expect(store().audioElement!.volume).toBe(0.8);
    vi.advanceTimersByTime(60_000);
    expect(store()).toMatchObject({ isPlaying: true, volume: 0.8 });
    expect(store().audioElement!.volume).toBe(0.8);
  });

  it('with the switch off plays at the chosen volume until the pause', () => {
    playWithTimer(false);
    expect([30, 15, 1].map(heardAt)).toEqual([0.8, 0.8, 0.8]);
    vi.advanceTimersByTime(1000);
    expect(store().isPlaying).toBe(false);
  });
});

describe('getFrequencyData', () => {
  it('is null before the first play', () => {
    store().initAudio();
    expect(store().getFrequencyData()).toBeNull();
  });

  it('refreshes the buffer in place while playing and keeps the last values while paused', () => {
    vi.stubGlobal('AudioContext', FakeAudioContext);
    store().initAudio();
    store().play();
    const buffer = store().frequencyData;
    const changes = vi.fn();
    const unsubscribe = usePlaybackStore.subscribe(changes);

    usePlaybackStore.setState({ isPlaying: true });
    expect(store().getFrequencyData()).toBe(buffer);
    expect(buffer![0]).toBe(77);

    usePlaybackStore.setState({ isPlaying: false });
    buffer!.fill(5);
    expect(store().getFrequencyData()![0]).toBe(5);
    unsubscribe();
    expect(changes).toHaveBeenCalledTimes(2);
  });

  it('animates the synthetic spectrum while playing without an analyser', () => {
    store().initAudio();
    store().play();
    usePlaybackStore.setState({ isPlaying: true });
    expect(Math.max(...store().getFrequencyData()!)).toBeGreaterThan(0);
  });
});

describe('cleanup', () => {
  it('stops polling and the sleep tick, silences the element and drops the graph', () => {
    const fetchMock = respondWith({});
    vi.stubGlobal('AudioContext', FakeAudioContext);
    store().initAudio();
    store().play();
    store().setSleepTimer(5);

    store().cleanup();

    expect(FakeAudioContext.created[0].close).toHaveBeenCalled();
    expect(store()).toMatchObject({ audioContext: null, analyser: null, frequencyData: null });
    expect(store().audioElement!.getAttribute('src')).toBe('');
    vi.advanceTimersByTime(60_000);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(store().sleepTimer.remainingSeconds).toBe(300);
  });
});

describe('in the mini window', () => {
  it('leaves the audio actions without effect', () => {
    enterMiniWindow();
    const before = store();
    store().initAudio();
    store().play();
    store().setVolume(0.2);
    store().toggleMute();
    store().pause();
    store().cleanup();
    vi.advanceTimersByTime(1000);
    expect(store()).toBe(before);
    expect(window.localStorage.getItem('velmirana_volume')).toBeNull();
  });

  it('forwards togglePlay to the main window once', () => {
    enterMiniWindow();
    const sendRadioCommand = vi.fn().mockResolvedValue(null);
    window.electronAPI = { sendRadioCommand } as unknown as typeof window.electronAPI;
    try {
      store().togglePlay();
    } finally {
      delete window.electronAPI;
    }
    expect(sendRadioCommand).toHaveBeenCalledTimes(1);
    expect(sendRadioCommand).toHaveBeenCalledWith('togglePlay');
    expect(store().isLoading).toBe(false);
  });
});
