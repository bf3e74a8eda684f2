import {
  usePlaybackStore,
  type NowPlayingInfo,
  type PlaybackState,
} from '../playback/playback-store';
import { useUiPreferencesStore } from '../preferences/ui-preferences-store';

function songKey(song: NowPlayingInfo | null): string | null {
  return song && song.title ? `${song.title}\u0000${song.artist}` : null;
}

/**
 * Tells the desktop about each new song while the stream plays, unless Do Not Disturb is on or
 * the user switched song notifications off; the host leaves them out while the main window is
 * the active one. Returns the teardown.
 */
export function wireSongNotifications(): () => void {
  let lastSong = songKey(usePlaybackStore.getState().nowPlaying);
  return usePlaybackStore.subscribe((state: PlaybackState) => {
    const song = songKey(state.nowPlaying);
    if (song === lastSong) return;
    lastSong = song;
    if (!song || !state.nowPlaying || !state.isPlaying || state.dndMode) return;
    if (!useUiPreferencesStore.getState().songNotifications) return;
    const { title, artist, artUrl } = state.nowPlaying;
    void window.electronAPI?.showSongNotification?.({ title, artist, artUrl });
  });
}
