import { act, render, screen } from '@testing-library/preact';
import { afterEach, describe, expect, it } from 'vitest';
import { usePlaybackStore, type NowPlayingInfo } from '../../core/playback/playback-store';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { songAnnouncement } from './announcement-texts';
import { PlayerAnnouncements } from './PlayerAnnouncements';

const initialPlayback = usePlaybackStore.getState();
const initialPreferences = useUiPreferencesStore.getState();

const song = (title: string, artist: string): NowPlayingInfo => ({
  title,
  artist,
  album: '',
  artUrl: '',
  isLive: false,
  listeners: 0,
  stationName: 'Velmirana FM',
});

afterEach(() => {
  usePlaybackStore.setState(initialPlayback, true);
  useUiPreferencesStore.setState(initialPreferences, true);
});

const announced = () => screen.getByTestId('song-announcer').textContent;
const status = () => screen.getByRole('status').textContent;

describe('the new song, for screen readers', () => {
  it.each([
    [
      'title and artist',
      { title: 'Metta Sutta', artist: 'Ven. Ananda' },
      'Now playing: Metta Sutta by Ven. Ananda',
    ],
    ['no artist', { title: 'Metta Sutta', artist: '' }, 'Now playing: Metta Sutta'],
    ['no title', { title: '', artist: 'Ven. Ananda' }, ''],
  ])('%s', (_case, info, expected) => {
    expect(songAnnouncement(info)).toBe(expected);
  });

  it('is said in a polite live region while "Announce new songs" is on, and not while off', () => {
    usePlaybackStore.setState({ nowPlaying: song('Metta Sutta', 'Ven. Ananda') });
    render(<PlayerAnnouncements />);
    expect(screen.getByTestId('song-announcer').getAttribute('aria-live')).toBe('polite');
    expect(announced()).toBe('');

    act(() => useUiPreferencesStore.setState({ announceSongs: true }));
    act(() => usePlaybackStore.setState({ nowPlaying: song('Karaniya Metta', 'Choir') }));
    expect(announced()).toBe('Now playing: Karaniya Metta by Choir');

    act(() => useUiPreferencesStore.setState({ announceSongs: false }));
    act(() => usePlaybackStore.setState({ nowPlaying: song('Ratana Sutta', 'Choir') }));
    expect(announced()).toBe('');
  });
});

describe('status messages', () => {
  it('say reconnecting before buffering', () => {
    render(<PlayerAnnouncements />);
    expect(status()).toBe('');
    act(() => usePlaybackStore.setState({ isBuffering: true }));
    expect(status()).toBe('Buffering…');
    act(() => usePlaybackStore.setState({ isReconnecting: true }));
    expect(status()).toBe('Reconnecting…');
  });

  it('say that the sleep timer ran out, not that it was cancelled, until playing again', () => {
    const timer = (endTime: number) => ({
      active: true,
      endTime,
      remainingSeconds: 1,
      duration: 1,
    });
    const inactive = initialPlayback.sleepTimer;
    render(<PlayerAnnouncements />);

    act(() => usePlaybackStore.setState({ sleepTimer: timer(Date.now() + 60_000) }));
    act(() => usePlaybackStore.setState({ sleepTimer: inactive }));
    expect(status()).toBe('');

    act(() => usePlaybackStore.setState({ sleepTimer: timer(Date.now()) }));
    act(() => usePlaybackStore.setState({ sleepTimer: inactive, isPlaying: false }));
    expect(status()).toBe('Sleep timer ended');

    act(() => usePlaybackStore.setState({ isPlaying: true }));
    expect(status()).toBe('');
  });
});
