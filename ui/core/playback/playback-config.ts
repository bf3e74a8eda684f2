import { useRemoteConfigStore } from '../station/remote-config-store';

// Read at each use: a remote configuration can arrive after playback has started. It holds every
// value, the built-in ones where the station's document leaves them out.

export function streamAddress(): string {
  return useRemoteConfigStore.getState().stream.primary;
}

/** The second stream address; reconnect attempts alternate between the two. */
export function fallbackStreamAddress(): string {
  return useRemoteConfigStore.getState().stream.fallback;
}

export function nowPlayingAddress(): string {
  return useRemoteConfigStore.getState().api.nowPlaying;
}

export function nowPlayingInterval(): number {
  return useRemoteConfigStore.getState().app.nowPlayingInterval;
}
