import { useRemoteConfigStore } from '../station/remote-config-store';
import { builtInConfig } from '../station/station';

// Read at each use: a remote configuration can arrive after playback has started, and a remote
// document may leave any of these values out.

export function streamAddress(): string {
  return useRemoteConfigStore.getState().stream?.primary || builtInConfig.stream.primary;
}

/** The second stream address; reconnect attempts alternate between the two. */
export function fallbackStreamAddress(): string {
  return useRemoteConfigStore.getState().stream?.fallback || builtInConfig.stream.fallback;
}

export function nowPlayingAddress(): string {
  return useRemoteConfigStore.getState().api?.nowPlaying || builtInConfig.api.nowPlaying;
}

export function nowPlayingInterval(): number {
  return (
    useRemoteConfigStore.getState().app?.nowPlayingInterval || builtInConfig.app.nowPlayingInterval
  );
}
