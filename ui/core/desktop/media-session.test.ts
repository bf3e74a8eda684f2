import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { wireMediaSession } from './media-session';
import { usePlaybackStore, type NowPlayingInfo } from '../playback/playback-store';

const initialPlayback = usePlaybackStore.getState();

const nowPlaying: NowPlayingInfo = {
  title: 'Metta Sutta',
  artist: 'Ven. Ananda',
  album: '',
  artUrl: 'http://127.0.0.1:47810/art/1.jpg',
  isLive: false,
  listeners: 3,
  stationName: 'Velmirana FM',
};

class FakeMetadata {
  constructor(init: MediaMetadataInit) {
    Object.assign(this, init);
  }
}

/** The engine's media session as far as the player uses it. */
function fakeSession() {
  const handlers = new Map<string, (() => void) | null>();
  const session = {
    metadata: null as unknown,
    playbackState: 'none',
    setActionHandler: (action: string, handler: (() => void) | null) =>
      handlers.set(action, handler),
  };
  vi.stubGlobal('MediaMetadata', FakeMetadata);
  Object.defineProperty(navigator, 'mediaSession', { value: session, configurable: true });
  return { session, handlers };
}

let unwire: () => void;
afterEach(() => {
  unwire?.();
  usePlaybackStore.setState(initialPlayback, true);
  vi.unstubAllGlobals();
  Reflect.deleteProperty(navigator, 'mediaSession');
});

describe('navigator.mediaSession', () => {
  let fake: ReturnType<typeof fakeSession>;
  beforeEach(() => {
    fake = fakeSession();
    unwire = wireMediaSession();
  });

  it('shows the song on air and whether the stream plays', () => {
    expect([fake.session.metadata, fake.session.playbackState]).toEqual([null, 'paused']);
    usePlaybackStore.setState({ nowPlaying, isLoading: true });
    expect(fake.session.metadata).toEqual({
      title: 'Metta Sutta',
      artist: 'Ven. Ananda',
      album: 'Velmirana FM',
      artwork: [{ src: 'http://127.0.0.1:47810/art/1.jpg' }],
    });
    expect(fake.session.playbackState).toBe('playing');
    usePlaybackStore.setState({ isLoading: false, isPlaying: false });
    expect(fake.session.playbackState).toBe('paused');
  });

  it.each([
    ['play', 'play'],
    ['pause', 'pause'],
    ['stop', 'pause'],
  ] as const)('answers the %s action with %s', (action, method) => {
    const play = vi.fn();
    const pause = vi.fn();
    usePlaybackStore.setState({ play, pause });
    fake.handlers.get(action)!();
    expect({ play: play.mock.calls.length, pause: pause.mock.calls.length }).toEqual({
      play: method === 'play' ? 1 : 0,
      pause: method === 'pause' ? 1 : 0,
    });
  });

  it.each([
    ['seekbackward', {}, 'seekBy', [-15]],
    ['seekforward', { seekOffset: 30 }, 'seekBy', [30]],
    ['seekto', { seekTime: 20 }, 'seekTo', [1_000_020_000]],
  ] as const)('moves in the kept window for %s', (action, details, method, args) => {
    const seekBy = vi.fn();
    const seekTo = vi.fn();
    usePlaybackStore.setState({
      seekBy,
      seekTo,
      timeShift: {
        ...usePlaybackStore.getState().timeShift,
        active: true,
        keptFrom: 1_000_000_000,
      },
    });
    (fake.handlers.get(action) as unknown as (details: object) => void)(details);
    expect({ seekBy, seekTo }[method]).toHaveBeenCalledWith(...args);
  });

  it('lets go of its handlers on teardown', () => {
    unwire();
    unwire = () => {};
    expect([...fake.handlers.values()]).toEqual([null, null, null, null, null, null]);
  });
});
