import { act, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { type HistoryEntry, usePlaybackStore } from '../../core/playback/playback-store';
import { defaultRemoteConfig } from '../../core/station/remote-config-store';
import { HistoryPage } from './HistoryPage';

const initialPlayback = usePlaybackStore.getState();

const entry = (title: string, artUrl = ''): HistoryEntry => ({
  playedAt: '10:15 AM',
  title,
  artist: 'Unknown',
  artUrl,
});

const frame = () => screen.queryByTitle('Play History');
const rows = () => screen.queryAllByRole('listitem').map((row) => row.textContent);

let fetchNowPlaying: ReturnType<typeof vi.fn>;
beforeEach(() => {
  fetchNowPlaying = vi.fn(async () => {});
  usePlaybackStore.setState({ fetchNowPlaying });
});
afterEach(() => usePlaybackStore.setState(initialPlayback, true));

describe('HistoryPage', () => {
  it('shows the station history page until entries arrive, then the list', () => {
    render(<HistoryPage />);
    expect(frame()?.getAttribute('src')).toBe(defaultRemoteConfig.embeds.history);
    expect(frame()?.getAttribute('loading')).toBe('lazy');
    expect(rows()).toEqual([]);

    act(() => usePlaybackStore.setState({ history: [entry('Metta Sutta'), entry('Pirith')] }));
    expect(frame()).toBeNull();
    expect(rows()).toEqual(['1Metta SuttaUnknown10:15 AM', '2PirithUnknown10:15 AM']);

    act(() => usePlaybackStore.setState({ history: [] }));
    expect(frame()).not.toBeNull();
  });

  it('refreshes on opening and on "Refresh"', () => {
    render(<HistoryPage />);
    expect(fetchNowPlaying).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole('button', { name: 'Refresh' }));
    expect(fetchNowPlaying).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['its picture', 'cover.jpg', 'cover.jpg', 0],
    ['the disc tile without one', '', null, 1],
  ])('an entry shows %s', (_case, artUrl, src, discs) => {
    usePlaybackStore.setState({ history: [entry('Metta Sutta', artUrl)] });
    const { container } = render(<HistoryPage />);
    const row = screen.getByRole('listitem');
    expect(row.querySelector('img')?.getAttribute('src') ?? null).toBe(src);
    expect(container.querySelectorAll('.lucide-disc-3')).toHaveLength(discs);
  });
});
