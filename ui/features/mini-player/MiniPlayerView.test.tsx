import { fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ElectronAPI } from '../../core/host/bridge';
import { usePlaybackStore, type NowPlayingInfo } from '../../core/playback/playback-store';
import { holdAnimationFrames } from '../../test/animation-frames';
import { MiniPlayerView } from './MiniPlayerView';

const initialPlayback = usePlaybackStore.getState();

const record = (extra: Partial<NowPlayingInfo>): NowPlayingInfo => ({
  title: 'Karaniya Metta',
  artist: 'Sangha Choir',
  album: '',
  artUrl: '',
  isLive: false,
  listeners: 3,
  stationName: 'Velmirana FM',
  ...extra,
});

const playButton = () => screen.getByRole('button', { name: /^(Play|Pause|Stop connecting)$/ });

beforeEach(() => {
  holdAnimationFrames();
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
});

afterEach(() => {
  vi.restoreAllMocks();
  delete window.electronAPI;
  usePlaybackStore.setState(initialPlayback, true);
});

describe('MiniPlayerView', () => {
  it('before any mirrored state shows the fallback texts, the icon on the gradient and the live mark', () => {
    const { container } = render(<MiniPlayerView />);
    expect(screen.getByText('වෙල්මිරාන FM')).toBeTruthy();
    expect(screen.getByText('The Voice of Stillness')).toBeTruthy();
    expect(screen.getByText('Live')).toBeTruthy();
    expect(
      [...container.querySelectorAll('img')].map((image) => image.getAttribute('src')),
    ).toEqual(['./assets/icon.png']);
  });

  it('shows the record with its artwork', () => {
    usePlaybackStore.setState({ nowPlaying: record({ artUrl: 'http://art/metta.jpg' }) });
    const { container } = render(<MiniPlayerView />);
    expect(screen.getByText('Karaniya Metta')).toBeTruthy();
    expect(screen.getByText('Sangha Choir')).toBeTruthy();
    expect(container.querySelector('img')?.getAttribute('src')).toBe('http://art/metta.jpg');
  });

  it.each([
    ['stopped', {}, 'lucide-play', 1],
    ['loading', { isLoading: true }, 'lucide-loader-circle', 1],
    ['reconnecting', { isReconnecting: true }, 'lucide-loader-circle', 1],
    ['buffering', { isBuffering: true, isPlaying: true }, 'lucide-loader-circle', 1],
    ['playing', { isPlaying: true }, 'lucide-pause', 1],
  ])('%s: glyph %s, a click reaches togglePlay %i time(s)', (_state, flags, glyph, toggles) => {
    const togglePlay = vi.fn();
    usePlaybackStore.setState({ ...flags, togglePlay });
    render(<MiniPlayerView />);
    expect(playButton().querySelector('svg')?.getAttribute('class')).toContain(glyph);
    fireEvent.click(playButton());
    expect(togglePlay).toHaveBeenCalledTimes(toggles);
  });

  it.each(['Expand', 'Close'])('the %s button closes the mini player', (name) => {
    const closeMiniPlayer = vi.fn(async () => null);
    window.electronAPI = { closeMiniPlayer } as unknown as ElectronAPI;
    render(<MiniPlayerView />);
    fireEvent.click(screen.getByRole('button', { name }));
    expect(closeMiniPlayer).toHaveBeenCalledTimes(1);
  });

  it('drags the window by its grip strip only', () => {
    render(<MiniPlayerView />);
    const grip = document.querySelector('.drag-region')!;
    expect(grip.querySelector('svg')?.getAttribute('class')).toContain('lucide-grip-horizontal');
    for (const button of screen.getAllByRole('button')) {
      expect(button.closest('.no-drag')).not.toBeNull();
      expect(grip.contains(button)).toBe(false);
    }
  });
});
