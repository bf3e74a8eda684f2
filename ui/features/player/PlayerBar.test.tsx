import { act, fireEvent, render, screen } from '@testing-library/preact';
import { options } from 'preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { usePlaybackStore, type NowPlayingInfo } from '../../core/playback/playback-store';
import { holdAnimationFrames } from '../../test/animation-frames';
import { PlayerBar } from './PlayerBar';

const initialPlayback = usePlaybackStore.getState();

const record = (extra: Partial<NowPlayingInfo> = {}): NowPlayingInfo => ({
  title: 'Metta Sutta',
  artist: 'Ven. Ananda',
  album: '',
  artUrl: '',
  isLive: false,
  listeners: 0,
  stationName: 'Velmirana FM',
  ...extra,
});

const playButton = () => screen.getByRole('button', { name: /^(Play|Pause|Stop connecting)$/ });
const glyphOf = (element: HTMLElement) => element.querySelector('svg')?.getAttribute('class') ?? '';

beforeEach(() => {
  holdAnimationFrames();
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
});

afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
  usePlaybackStore.setState(initialPlayback, true);
});

describe('PlayerBar play button', () => {
  // No state disables the button: a press while loading or reconnecting cancels.
  it.each([
    ['stopped', {}, 'lucide-play', 'Play', false],
    ['loading', { isLoading: true }, 'lucide-loader-circle', 'Stop connecting', false],
    [
      'loading while still playing',
      { isLoading: true, isPlaying: true },
      'lucide-loader-circle',
      'Pause',
      true,
    ],
    ['buffering', { isBuffering: true, isPlaying: true }, 'lucide-loader-circle', 'Pause', true],
    ['reconnecting', { isReconnecting: true }, 'lucide-loader-circle', 'Stop connecting', false],
    ['playing', { isPlaying: true }, 'lucide-pause', 'Pause', true],
  ])('%s: glyph %s, label %s, playing bars %s', (_state, flags, glyph, label, indicator) => {
    const togglePlay = vi.fn();
    usePlaybackStore.setState({ ...flags, togglePlay });
    render(<PlayerBar />);

    expect(glyphOf(playButton())).toContain(glyph);
    expect(playButton().getAttribute('aria-label')).toBe(label);
    expect(screen.queryByTestId('playing-indicator') !== null).toBe(indicator);

    fireEvent.click(playButton());
    expect(togglePlay).toHaveBeenCalledTimes(1);
  });

  it('says "Reconnecting…" in place of "Live" while the stream is brought back', () => {
    usePlaybackStore.setState({ isReconnecting: true });
    render(<PlayerBar />);
    // In the live line; the status message for screen readers says it too.
    expect(screen.getByText('Reconnecting…', { selector: 'span' })).toBeTruthy();
    expect(screen.getByRole('status').textContent).toBe('Reconnecting…');
    expect(screen.queryByText('Live')).toBeNull();
  });

  it('glows only while playing', () => {
    usePlaybackStore.setState({ isPlaying: true });
    render(<PlayerBar />);
    expect(playButton().style.boxShadow).toBe(
      '0 0 20px rgba(196, 94, 26, 0.4), 0 4px 12px rgba(196, 94, 26, 0.3)',
    );
    act(() => usePlaybackStore.setState({ isPlaying: false }));
    expect(playButton().style.boxShadow).toBe('0 4px 12px rgba(196, 94, 26, 0.2)');
  });
});

describe('PlayerBar now playing', () => {
  it('without a record shows the station, the placeholder artwork and no live line', () => {
    render(<PlayerBar />);
    expect(screen.getByText('Velmirana FM')).toBeTruthy();
    expect(screen.getByText('The Voice of Stillness')).toBeTruthy();
    expect(screen.getByTestId('artwork-placeholder')).toBeTruthy();
    expect(screen.queryByText('Live')).toBeNull();
  });

  it.each([
    ['0 listeners: no count', 0, false],
    ['12 listeners: the count', 12, true],
  ])('with a record and %s', (_case, listeners, countShown) => {
    usePlaybackStore.setState({
      nowPlaying: record({ listeners, artUrl: 'http://art/cover.jpg' }),
    });
    const { container } = render(<PlayerBar />);
    expect(screen.getByText('Metta Sutta')).toBeTruthy();
    expect(screen.getByText('Ven. Ananda')).toBeTruthy();
    expect(container.querySelector('img')?.getAttribute('src')).toBe('http://art/cover.jpg');
    expect(screen.getByText('Live')).toBeTruthy();
    expect(screen.queryByText('·') !== null).toBe(countShown);
    expect(screen.queryByText('12') !== null).toBe(countShown);
  });

  it('falls back per field for a record with an empty title and artist', () => {
    usePlaybackStore.setState({ nowPlaying: record({ title: '', artist: '' }) });
    render(<PlayerBar />);
    expect(screen.getByText('Velmirana FM')).toBeTruthy();
    expect(screen.getByText('The Voice of Stillness')).toBeTruthy();
    expect(screen.getByText('Live')).toBeTruthy();
  });
});

describe('PlayerBar volume', () => {
  const slider = () => screen.getByRole('slider', { name: 'Volume' }) as HTMLInputElement;

  it.each([
    [true, 0.8, '0', '0%', 'lucide-volume-x'],
    [false, 0, '0', '0%', 'lucide-volume-x'],
    [false, 0.49, '0.49', '49%', 'lucide-volume-1'],
    [false, 0.5, '0.5', '50%', 'lucide-volume-2'],
    [false, 0.125, '0.125', '13%', 'lucide-volume-1'],
  ])(
    'muted %s at volume %f: slider %s, %s, glyph %s',
    (isMuted, volume, sliderValue, percent, glyph) => {
      usePlaybackStore.setState({ isMuted, volume });
      render(<PlayerBar />);
      expect(slider().value).toBe(sliderValue);
      expect(screen.getByText(percent)).toBeTruthy();
      expect(glyphOf(screen.getByRole('button', { name: /mute/i }))).toContain(glyph);
    },
  );

  it('paints the slider track saffron up to the shown value, with a hard edge', () => {
    usePlaybackStore.setState({ volume: 0.49 });
    render(<PlayerBar />);
    expect(slider().style.background).toBe(
      'linear-gradient(to right, var(--saffron) 0%, var(--saffron) 49%, var(--border-accent) 49%, var(--border-accent) 100%)',
    );
  });

  it('moving the slider while muted sets that volume and ends the muting', () => {
    usePlaybackStore.setState({ isMuted: true, volume: 0.8 });
    render(<PlayerBar />);
    fireEvent.input(slider(), { target: { value: '0.3' } });
    expect(usePlaybackStore.getState()).toMatchObject({ volume: 0.3, isMuted: false });
    expect(screen.getByText('30%')).toBeTruthy();
    expect(glyphOf(screen.getByRole('button', { name: 'Mute' }))).toContain('lucide-volume-1');
  });

  it('the speaker button toggles mute', () => {
    const toggleMute = vi.fn();
    usePlaybackStore.setState({ toggleMute });
    render(<PlayerBar />);
    fireEvent.click(screen.getByRole('button', { name: 'Mute' }));
    expect(toggleMute).toHaveBeenCalledTimes(1);
  });
});

it('is not redrawn by store fields it does not show', () => {
  // Preact calls its `diffed` hook after drawing each element; a component among them means the
  // bar, or a part of it, was drawn again.
  const drawn = vi.fn();
  const previousHook = options.diffed;
  options.diffed = (vnode) => {
    if (typeof vnode.type === 'function') drawn();
    previousHook?.(vnode);
  };
  try {
    render(<PlayerBar />);
    drawn.mockClear();
    act(() =>
      usePlaybackStore.setState({ frequencyData: new Uint8Array(128), history: [], dndMode: true }),
    );
    expect(drawn).not.toHaveBeenCalled();
    act(() => usePlaybackStore.setState({ isBuffering: true }));
    expect(drawn).toHaveBeenCalled();
  } finally {
    options.diffed = previousHook;
  }
});

describe('presses of a play button', () => {
  it.each([
    ['a double click counts once', [0, 200], 1],
    ['a third press close to the second is the same press', [0, 400, 800], 1],
    ['presses 600 ms apart both count', [0, 600], 2],
  ])('%s', (_case, pressedAt, presses) => {
    const togglePlay = vi.fn();
    usePlaybackStore.setState({ togglePlay });
    render(<PlayerBar />);
    for (const at of pressedAt) {
      vi.spyOn(performance, 'now').mockReturnValue(10_000 + at);
      fireEvent.click(playButton());
    }
    expect(togglePlay).toHaveBeenCalledTimes(presses);
  });
});
