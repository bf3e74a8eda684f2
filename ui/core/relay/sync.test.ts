import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ElectronAPI } from '../host/bridge';
import { usePlaybackStore, type NowPlayingInfo } from '../playback/playback-store';
import { miniPlayerHeartbeatMs } from './relay-protocol';
import type { SpectrumRelay } from './spectrum-relay';
import { wireMainWindowSync, wireMiniWindowSync } from './sync';

const initialPlayback = usePlaybackStore.getState();

const nowPlaying: NowPlayingInfo = {
  title: 'On Patience',
  artist: 'Ven. Ariyadhamma Thero',
  album: 'Evening Dhamma Talks',
  artUrl: 'https://radio.example/art.jpg',
  isLive: false,
  listeners: 41,
  stationName: 'Velmirana FM',
};

/** The relay side of the bridge, with the handlers each window registers. */
function fakeBridge() {
  const calls: string[] = [];
  const handlers: Partial<Record<string, (payload?: string, sender?: string) => void>> = {};
  const bridge = {
    broadcastRadioState: vi.fn(),
    onRadioState: vi.fn((handler) => (handlers['radio-state'] = handler)),
    onRadioExecute: vi.fn((handler) => (handlers['radio-execute'] = handler)),
    onRadioRequestState: vi.fn((handler) => (handlers['radio-request-state'] = handler)),
    onFreqData: vi.fn((handler) => (handlers['radio-freq-data'] = handler)),
    requestRadioState: vi.fn().mockResolvedValue(null),
    offRadioListeners: vi.fn(() => calls.push('offRadioListeners')),
    offFreqData: vi.fn(() => calls.push('offFreqData')),
  };
  window.electronAPI = bridge as unknown as ElectronAPI;
  // Events come from the mini player unless a test says otherwise.
  const deliver = (event: string, payload?: string, sender = 'mini') =>
    handlers[event]!(payload, sender);
  return { bridge, deliver, releaseOrder: calls };
}

/** What the main window tells the spectrum relay. */
const spectrumRelay = { miniPlayerAsked: vi.fn(), wake: vi.fn() } as unknown as SpectrumRelay &
  Record<'miniPlayerAsked' | 'wake', ReturnType<typeof vi.fn>>;

beforeEach(() => {
  usePlaybackStore.setState(initialPlayback, true);
  vi.clearAllMocks();
});
afterEach(() => {
  delete window.electronAPI;
});

describe('main window', () => {
  it('sends a snapshot after every store write, even one that changes nothing', () => {
    const { bridge } = fakeBridge();
    const unwire = wireMainWindowSync(spectrumRelay);

    usePlaybackStore.setState({ isLoading: true, nowPlaying });
    usePlaybackStore.setState({ isLoading: true });
    unwire();

    expect(bridge.broadcastRadioState).toHaveBeenCalledTimes(2);
    expect(bridge.broadcastRadioState).toHaveBeenLastCalledWith(
      '{"isPlaying":false,"isLoading":true,"isBuffering":false,"volume":0.7,"isMuted":false,' +
        '"nowPlaying":{"title":"On Patience","artist":"Ven. Ariyadhamma Thero",' +
        '"album":"Evening Dhamma Talks","artUrl":"https://radio.example/art.jpg","isLive":false,' +
        '"listeners":41,"stationName":"Velmirana FM"},"isReconnecting":false,' +
        '"timeShift":{"active":false,"behindLiveSeconds":0,"heardAt":null,"keptFrom":null,"liveAt":null,"gaps":[],"joinedLiveAfter":null}}',
    );
  });

  it('answers a state request with the current snapshot', () => {
    const { bridge, deliver } = fakeBridge();
    const unwire = wireMainWindowSync(spectrumRelay);
    deliver('radio-request-state');
    unwire();
    expect(bridge.broadcastRadioState).toHaveBeenCalledWith(
      '{"isPlaying":false,"isLoading":false,"isBuffering":false,"volume":0.7,"isMuted":false,"nowPlaying":null,"isReconnecting":false,' +
        '"timeShift":{"active":false,"behindLiveSeconds":0,"heardAt":null,"keptFrom":null,"liveAt":null,"gaps":[],"joinedLiveAfter":null}}',
    );
  });

  it('tells the spectrum relay when a mini player asks and when playback starts', () => {
    const { deliver } = fakeBridge();
    const unwire = wireMainWindowSync(spectrumRelay);
    deliver('radio-request-state');
    expect(spectrumRelay.miniPlayerAsked).toHaveBeenCalledTimes(1);
    usePlaybackStore.setState({ isLoading: true });
    expect(spectrumRelay.wake).not.toHaveBeenCalled();
    usePlaybackStore.setState({ isLoading: false, isPlaying: true });
    usePlaybackStore.setState({ volume: 0.4 });
    expect(spectrumRelay.wake).toHaveBeenCalledTimes(1);
    unwire();
  });

  it.each([
    ['togglePlay', 1],
    ['pause', 0],
    ['TogglePlay', 0],
    ['', 0],
  ])('obeys the command %j %i time(s)', (command, times) => {
    const togglePlay = vi.fn();
    usePlaybackStore.setState({ togglePlay });
    const { deliver } = fakeBridge();
    const unwire = wireMainWindowSync(spectrumRelay);
    deliver('radio-execute', command);
    unwire();
    expect(togglePlay).toHaveBeenCalledTimes(times);
  });

  it('never obeys a command that it relayed itself', () => {
    const togglePlay = vi.fn();
    usePlaybackStore.setState({ togglePlay });
    const { deliver } = fakeBridge();
    const unwire = wireMainWindowSync(spectrumRelay);
    deliver('radio-execute', 'togglePlay', 'main');
    unwire();
    expect(togglePlay).not.toHaveBeenCalled();
  });

  it.each([
    ['setVolume:0.25', 0.25],
    ['setVolume:0', 0],
    ['setVolume:1.5', 1],
    ['setVolume:-1', 0],
    ['setVolume:', null],
    ['setVolume:loud', null],
    ['setvolume:0.5', null],
  ])('sets the volume from the command %j to %j', (command, volume) => {
    usePlaybackStore.setState({ volume: 0.4 });
    const { deliver } = fakeBridge();
    const unwire = wireMainWindowSync(spectrumRelay);
    deliver('radio-execute', command);
    unwire();
    expect(usePlaybackStore.getState().volume).toBe(volume ?? 0.4);
  });

  it.each([
    ['seekBy:-15', 'seekBy', -15],
    ['seekBy:15', 'seekBy', 15],
    ['seekTo:1700000000000', 'seekTo', 1_700_000_000_000],
    ['goLive', 'goLive', undefined],
    ['seekBy:', null, undefined],
    ['seekBy:back', null, undefined],
    ['seekTo:Infinity', null, undefined],
  ])('moves in the kept window for the command %j', (command, action, argument) => {
    const actions = { seekBy: vi.fn(), seekTo: vi.fn(), goLive: vi.fn() };
    usePlaybackStore.setState(actions);
    const { deliver } = fakeBridge();
    const unwire = wireMainWindowSync(spectrumRelay);
    deliver('radio-execute', command);
    unwire();
    for (const [name, spy] of Object.entries(actions)) {
      if (name === action)
        expect(spy).toHaveBeenCalledWith(...(argument === undefined ? [] : [argument]));
      else expect(spy).not.toHaveBeenCalled();
    }
  });

  it('keeps working when the bridge cannot broadcast', () => {
    const { bridge } = fakeBridge();
    bridge.broadcastRadioState.mockImplementation(() => {
      throw new Error('channel closed');
    });
    const unwire = wireMainWindowSync(spectrumRelay);
    expect(() => usePlaybackStore.setState({ isPlaying: true })).not.toThrow();
    unwire();

    delete window.electronAPI;
    const unwireAlone = wireMainWindowSync(spectrumRelay);
    expect(() => usePlaybackStore.setState({ isPlaying: false })).not.toThrow();
    unwireAlone();
  });

  it('stops broadcasting and releases the relay listeners on teardown', () => {
    const { bridge, releaseOrder } = fakeBridge();
    wireMainWindowSync(spectrumRelay)();
    usePlaybackStore.setState({ isPlaying: true });
    expect(bridge.broadcastRadioState).not.toHaveBeenCalled();
    expect(releaseOrder).toEqual(['offRadioListeners', 'offFreqData']);
  });
});

describe('mini window', () => {
  it('asks for a snapshot at once and every heartbeat until torn down, and never broadcasts', () => {
    vi.useFakeTimers();
    const { bridge } = fakeBridge();
    const unwire = wireMiniWindowSync();
    usePlaybackStore.setState({ isPlaying: true });
    expect(bridge.requestRadioState).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(2 * miniPlayerHeartbeatMs);
    expect(bridge.requestRadioState).toHaveBeenCalledTimes(3);
    unwire();
    vi.advanceTimersByTime(2 * miniPlayerHeartbeatMs);
    vi.useRealTimers();
    expect(bridge.requestRadioState).toHaveBeenCalledTimes(3);
    expect(bridge.broadcastRadioState).not.toHaveBeenCalled();
  });

  it.each([
    [
      'a full snapshot',
      {
        isPlaying: true,
        isLoading: false,
        isBuffering: true,
        volume: 0.4,
        isMuted: true,
        nowPlaying,
        isReconnecting: true,
      },
      {
        isPlaying: true,
        isLoading: false,
        isBuffering: true,
        volume: 0.4,
        isMuted: true,
        nowPlaying,
        isReconnecting: true,
      },
    ],
    [
      'an empty snapshot',
      {},
      {
        isPlaying: false,
        isLoading: false,
        isBuffering: false,
        volume: 0.7,
        isMuted: false,
        nowPlaying: null,
        isReconnecting: false,
      },
    ],
    [
      'a snapshot without a now-playing record',
      { isPlaying: true, volume: 0, nowPlaying: null },
      { isPlaying: true, volume: 0, isMuted: false, nowPlaying: null },
    ],
  ])('mirrors %s in one change', (_case, snapshot, expected) => {
    usePlaybackStore.setState({ isPlaying: true, isLoading: true, volume: 0.2, nowPlaying });
    const { deliver } = fakeBridge();
    const unwire = wireMiniWindowSync();
    const changes = vi.fn();
    const unsubscribe = usePlaybackStore.subscribe(changes);
    deliver('radio-state', JSON.stringify(snapshot));
    unsubscribe();
    unwire();
    expect(changes).toHaveBeenCalledTimes(1);
    expect(usePlaybackStore.getState()).toMatchObject(expected);
  });

  it('copies a frame of the same length into the buffer it holds', () => {
    const buffer = new Uint8Array(3);
    usePlaybackStore.setState({ frequencyData: buffer });
    const { deliver } = fakeBridge();
    const unwire = wireMiniWindowSync();
    const changes = vi.fn();
    const unsubscribe = usePlaybackStore.subscribe(changes);
    deliver('radio-freq-data', '[7,8,9]');
    unsubscribe();
    unwire();
    expect(usePlaybackStore.getState().frequencyData).toBe(buffer);
    expect([...buffer]).toEqual([7, 8, 9]);
    expect(changes).toHaveBeenCalledTimes(1);
  });

  it.each([null, new Uint8Array(128)])('replaces a buffer of another length (%o)', (held) => {
    usePlaybackStore.setState({ frequencyData: held });
    const { deliver } = fakeBridge();
    const unwire = wireMiniWindowSync();
    deliver('radio-freq-data', '[1,2,255]');
    unwire();
    const received = usePlaybackStore.getState().frequencyData;
    expect(received).not.toBe(held);
    expect(received).toEqual(Uint8Array.from([1, 2, 255]));
  });

  it.each([
    ['radio-state', '{"isPlaying":tru'],
    ['radio-state', 'null'],
    ['radio-freq-data', '[1,2'],
    ['radio-freq-data', '{"0":1}'],
  ])('ignores the unparsable %s payload %j', (event, payload) => {
    usePlaybackStore.setState({ isPlaying: true, frequencyData: Uint8Array.from([4]) });
    const before = usePlaybackStore.getState();
    const { deliver } = fakeBridge();
    const unwire = wireMiniWindowSync();
    deliver(event, payload);
    unwire();
    expect(usePlaybackStore.getState()).toBe(before);
  });

  it('releases the relay listeners, then the spectrum listeners, on teardown', () => {
    const { releaseOrder } = fakeBridge();
    wireMiniWindowSync()();
    expect(releaseOrder).toEqual(['offRadioListeners', 'offFreqData']);
  });
});
