import { afterEach, describe, expect, it } from 'vitest';
import { nowPlayingAddress, nowPlayingInterval, streamAddress } from './playback-config';
import { useRemoteConfigStore } from '../station/remote-config-store';
import { builtInConfig } from '../station/station';

const initialState = useRemoteConfigStore.getState();
afterEach(() => useRemoteConfigStore.setState(initialState, true));

describe('playback configuration', () => {
  it('uses the values of an accepted remote record', () => {
    useRemoteConfigStore.setState({
      stream: { primary: 'https://remote.example/live', fallback: '' },
      api: { nowPlaying: 'https://remote.example/np', history: '' },
      app: { ...builtInConfig.app, nowPlayingInterval: 30000 },
    });
    expect([streamAddress(), nowPlayingAddress(), nowPlayingInterval()]).toEqual([
      'https://remote.example/live',
      'https://remote.example/np',
      30000,
    ]);
  });

  it('falls back to the built-in values where a remote record leaves them out', () => {
    useRemoteConfigStore.setState({ stream: {}, api: { nowPlaying: '' }, app: {} } as never);
    expect([streamAddress(), nowPlayingAddress(), nowPlayingInterval()]).toEqual([
      builtInConfig.stream.primary,
      builtInConfig.api.nowPlaying,
      15000,
    ]);
  });
});
