import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ElectronAPI } from '../host/bridge';
import { usePlaybackStore, type NowPlayingInfo } from '../playback/playback-store';
import { wireSongNotifications } from './song-notifications';
import { useUiPreferencesStore } from '../preferences/ui-preferences-store';

const initialPlayback = usePlaybackStore.getState();
const initialPreferences = useUiPreferencesStore.getState();

const song = (title: string, artist = 'Ven. Ananda'): NowPlayingInfo => ({
  title,
  artist,
  album: '',
  artUrl: `http://127.0.0.1:47810/art/${title.length}.jpg`,
  isLive: false,
  listeners: 3,
  stationName: 'Velmirana FM',
});

let showSongNotification: ReturnType<typeof vi.fn>;
let unwire: () => void;

beforeEach(() => {
  showSongNotification = vi.fn().mockResolvedValue(true);
  window.electronAPI = { showSongNotification } as unknown as ElectronAPI;
  usePlaybackStore.setState({ nowPlaying: song('Metta Sutta'), isPlaying: true });
  unwire = wireSongNotifications();
});

afterEach(() => {
  unwire();
  usePlaybackStore.setState(initialPlayback, true);
  useUiPreferencesStore.setState(initialPreferences, true);
  delete window.electronAPI;
});

const notifiedTitles = () => showSongNotification.mock.calls.map(([notice]) => notice.title);

describe('song notifications', () => {
  it('tells of each new song once while the stream plays, with its artist and art', () => {
    usePlaybackStore.setState({ nowPlaying: song('Metta Sutta') }); // a poll with the same song
    usePlaybackStore.setState({ nowPlaying: song('Dhammapada 1') });
    usePlaybackStore.setState({ isBuffering: true }); // any other change
    usePlaybackStore.setState({ nowPlaying: song('Dhammapada 1', 'Ven. Sumedha') });
    expect(showSongNotification.mock.calls).toEqual([
      [{ title: 'Dhammapada 1', artist: 'Ven. Ananda', artUrl: song('Dhammapada 1').artUrl }],
      [{ title: 'Dhammapada 1', artist: 'Ven. Sumedha', artUrl: song('Dhammapada 1').artUrl }],
    ]);
  });

  it.each([
    ['the stream is paused', () => usePlaybackStore.setState({ isPlaying: false })],
    ['Do Not Disturb is on', () => usePlaybackStore.getState().toggleDnd()],
    ['the switch is off', () => useUiPreferencesStore.getState().setSongNotifications(false)],
  ])('stays silent while %s', (_case, silence) => {
    silence();
    usePlaybackStore.setState({ nowPlaying: song('Dhammapada 1') });
    expect(notifiedTitles()).toEqual([]);
  });

  it('does not tell of a song that was on before it was silenced once it speaks again', () => {
    usePlaybackStore.getState().toggleDnd();
    usePlaybackStore.setState({ nowPlaying: song('Dhammapada 1') });
    usePlaybackStore.getState().toggleDnd();
    usePlaybackStore.setState({ nowPlaying: song('Dhammapada 1') });
    usePlaybackStore.setState({ nowPlaying: song('Karaniya Metta') });
    expect(notifiedTitles()).toEqual(['Karaniya Metta']);
  });

  it('says nothing of an empty title', () => {
    usePlaybackStore.setState({ nowPlaying: song('') });
    usePlaybackStore.setState({ nowPlaying: null });
    expect(notifiedTitles()).toEqual([]);
  });
});
