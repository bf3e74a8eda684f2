import { afterEach, describe, expect, it } from 'vitest';
import {
  fallbackStreamAddress,
  nowPlayingAddress,
  nowPlayingInterval,
  streamAddress,
} from './playback-config';
import { overBuiltIn, useRemoteConfigStore } from '../station/remote-config-store';
import { builtInConfig } from '../station/station';

const initialState = useRemoteConfigStore.getState();
afterEach(() => useRemoteConfigStore.setState(initialState, true));

const read = () => [
  streamAddress(),
  fallbackStreamAddress(),
  nowPlayingAddress(),
  nowPlayingInterval(),
];

describe('playback configuration', () => {
  it('is the built-in one before a remote document came', () => {
    expect(read()).toEqual([
      builtInConfig.stream.primary,
      builtInConfig.stream.fallback,
      builtInConfig.api.nowPlaying,
      15000,
    ]);
  });

  it('uses the values of an accepted remote document, the built-in ones where it leaves them out', () => {
    useRemoteConfigStore.setState(
      overBuiltIn({
        ...builtInConfig,
        stream: { primary: 'https://remote.example/live' },
        api: { nowPlaying: '' },
        app: { nowPlayingInterval: 30000 },
      }),
    );
    expect(read()).toEqual([
      'https://remote.example/live',
      builtInConfig.stream.fallback,
      builtInConfig.api.nowPlaying,
      30000,
    ]);
  });
});
