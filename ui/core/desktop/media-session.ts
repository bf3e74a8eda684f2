import { usePlaybackStore, type PlaybackState } from '../playback/playback-store';
import { skipSeconds } from '../time-shift/segments';

/** What the browser engine's own media session shows and obeys, from the main window's player. */
function describe(state: PlaybackState, session: MediaSession): void {
  const song = state.nowPlaying;
  session.metadata = song
    ? new MediaMetadata({
        title: song.title,
        artist: song.artist,
        album: song.stationName,
        artwork: song.artUrl ? [{ src: song.artUrl }] : [],
      })
    : null;
  session.playbackState = state.isPlaying || state.isLoading ? 'playing' : 'paused';
}

/** Fills `navigator.mediaSession` from the player and answers its play and pause; returns the teardown. */
export function wireMediaSession(): () => void {
  const session = typeof navigator === 'undefined' ? undefined : navigator.mediaSession;
  if (!session || typeof MediaMetadata === 'undefined') return () => {};

  const player = () => usePlaybackStore.getState();
  const actions: Array<[MediaSessionAction, MediaSessionActionHandler]> = [
    ['play', () => player().play()],
    ['pause', () => player().pause()],
    ['stop', () => player().pause()],
    // Within the kept window; without one they change nothing.
    ['seekbackward', (details) => player().seekBy(-(details.seekOffset ?? skipSeconds))],
    ['seekforward', (details) => player().seekBy(details.seekOffset ?? skipSeconds)],
    [
      'seekto',
      (details) => {
        const { keptFrom } = player().timeShift;
        if (keptFrom !== null && details.seekTime !== undefined) {
          player().seekTo(keptFrom + details.seekTime * 1000);
        }
      },
    ],
  ];
  for (const [action, handler] of actions) session.setActionHandler(action, handler);

  let shown: Pick<PlaybackState, 'nowPlaying' | 'isPlaying' | 'isLoading'> | null = null;
  const update = (state: PlaybackState) => {
    if (
      shown &&
      shown.nowPlaying === state.nowPlaying &&
      shown.isPlaying === state.isPlaying &&
      shown.isLoading === state.isLoading
    ) {
      return;
    }
    shown = {
      nowPlaying: state.nowPlaying,
      isPlaying: state.isPlaying,
      isLoading: state.isLoading,
    };
    describe(state, session);
  };
  update(usePlaybackStore.getState());
  const unsubscribe = usePlaybackStore.subscribe(update);
  return () => {
    unsubscribe();
    for (const [action] of actions) session.setActionHandler(action, null);
    session.metadata = null;
  };
}
