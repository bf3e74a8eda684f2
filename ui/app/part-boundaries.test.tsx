import { render, screen, within } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { usePlaybackStore, type NowPlayingInfo } from '../core/playback/playback-store';
import { useUiPreferencesStore } from '../core/preferences/ui-preferences-store';
import { holdAnimationFrames } from '../test/animation-frames';
import { MainLayout } from './MainLayout';
import { MiniPlayerView } from '../features/mini-player';

const initialPlayback = usePlaybackStore.getState();
const initialPreferences = useUiPreferencesStore.getState();

// A record whose title cannot be read, as if a view were handed data that no schema would let
// through: printing the title throws while the part is drawn.
const hostileRecord = {
  artist: 'Maha Sangha',
  album: '',
  artUrl: '',
  isLive: false,
  listeners: 3,
  stationName: 'Velmirana FM',
  get title(): string {
    throw new TypeError('a title that cannot be read');
  },
} as NowPlayingInfo;

beforeEach(() => {
  holdAnimationFrames();
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.stubGlobal(
    'fetch',
    vi.fn(() => new Promise(() => undefined)),
  );
});

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  usePlaybackStore.setState(initialPlayback, true);
  useUiPreferencesStore.setState(initialPreferences, true);
});

describe('a part that fails to draw', () => {
  it('leaves one line in its place; the title bar, the sidebar and the other parts stay', () => {
    usePlaybackStore.setState({ nowPlaying: hostileRecord });
    const { container } = render(<MainLayout />);
    // The home page and the player bar both print the title.
    expect(screen.getAllByText('This part could not be shown.')).toHaveLength(2);
    expect(container.querySelector('.drag-region')).not.toBeNull();
    expect(within(container.querySelector('aside')!).getByText('Settings')).toBeTruthy();
    expect(console.error).toHaveBeenCalledWith(
      expect.stringContaining('could not be shown'),
      expect.any(Error),
      expect.any(String),
    );
  });

  it('in the mini player, only the card is replaced', () => {
    usePlaybackStore.setState({ nowPlaying: hostileRecord });
    render(<MiniPlayerView />);
    expect(screen.getByRole('alert').textContent).toBe('This part could not be shown.');
  });
});
