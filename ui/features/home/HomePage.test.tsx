import { act, cleanup, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  type HistoryEntry,
  type NowPlayingInfo,
  usePlaybackStore,
} from '../../core/playback/playback-store';
import type { PromotionsDocument } from '../../core/station/promotions-feed';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { holdAnimationFrames } from '../../test/animation-frames';
import { HomePage } from './HomePage';
import { stubIntersectionObserver } from '../../test/intersection-observer-stub';
import { fromStorage } from '../../core/preferences/preference-values';

const initialPlayback = usePlaybackStore.getState();
const initialPreferences = useUiPreferencesStore.getState();

const promotions: PromotionsDocument = {
  notices: [{ id: 'n1', text: 'Poya tonight', type: 'event', active: true }],
  banners: [
    { id: 'b1', imageUrl: 'b1.jpg', title: 'Poya', active: true },
    { id: 'b2', imageUrl: 'b2.jpg', title: 'Retreat', active: true },
  ],
  ads: [{ id: 'a1', title: 'Support the station', linkUrl: 'https://dana', active: true }],
};

const nowPlaying = (extra: Partial<NowPlayingInfo> = {}): NowPlayingInfo => ({
  title: 'Metta Sutta',
  artist: 'Ven. Ananda',
  album: '',
  artUrl: 'np.jpg',
  isLive: false,
  listeners: 0,
  stationName: 'Velmirana FM',
  ...extra,
});

const history: HistoryEntry[] = [1, 2, 3, 4, 5, 6].map((n) => ({
  playedAt: `10:0${n}`,
  title: `Track ${n}`,
  artist: `Artist ${n}`,
  artUrl: n === 2 ? '' : `h${n}.jpg`,
}));

const heading = (name: string) => screen.queryByRole('heading', { name });
const slideCount = () => screen.queryAllByRole('group', { hidden: true }).length;

let fetchJson: ReturnType<typeof vi.fn>;

async function showHomePage() {
  const page = render(<HomePage />);
  await act(async () => {});
  return page;
}

beforeEach(() => {
  holdAnimationFrames();
  stubIntersectionObserver();
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
  fetchJson = vi.fn(async () => promotions);
  window.electronAPI = { fetchJson } as unknown as typeof window.electronAPI;
  usePlaybackStore.setState({ nowPlaying: nowPlaying(), history });
});

afterEach(() => {
  // Unmount first: resetting the stores would otherwise redraw the page without its stubs.
  cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  delete window.electronAPI;
  usePlaybackStore.setState(initialPlayback, true);
  useUiPreferencesStore.setState(initialPreferences, true);
});

describe('HomePage', () => {
  it.each([
    ['ads-only', 'Promotions', 2, false],
    ['recent-with-ads', 'Now, Recent & Promotions', 7, true],
  ])('mode %s: carousel "%s" with %i slides, strip %s', async (mode, title, slides, strip) => {
    useUiPreferencesStore.setState({ carouselMode: fromStorage(mode) });
    await showHomePage();
    expect(heading(title)).not.toBeNull();
    expect(slideCount()).toBe(slides);
    expect(heading('From Velmirana FM')).not.toBeNull();
    expect(heading('Recently Played') !== null).toBe(strip);
  });

  it('without active promotions in ads-only mode shows only the now-playing card', async () => {
    fetchJson.mockResolvedValue({ notices: [], banners: [], ads: [] });
    const { container } = await showHomePage();
    expect(screen.queryAllByRole('heading').map((h) => h.textContent)).toEqual([
      'Now Playing',
      'Metta Sutta',
    ]);
    expect(container.querySelector('.marquee-text')).toBeNull();
  });

  it('loads the promotions again each time it is shown', async () => {
    const first = await showHomePage();
    act(first.unmount);
    await showHomePage();
    expect(fetchJson).toHaveBeenCalledTimes(2);
  });
});

const stripSection = () =>
  [...document.querySelectorAll('section')].find((section) =>
    section.textContent?.startsWith('Recently Played'),
  );

describe('HomePage when a new song goes on air', () => {
  // With elements kept by position, every picture in the lists would be swapped for its
  // neighbour's and loaded again at each new song.
  it.each([
    [
      'the recently played strip',
      () =>
        [...(stripSection()?.querySelectorAll('p') ?? [])]
          .find((line) => line.textContent === 'Track 1')
          ?.closest('div.flex') ?? null,
    ],
    ['the carousel', () => document.querySelector('[role="group"][aria-label="Track 1"]')],
  ])('%s keeps the element of each song before it', async (_case, elementOfTrack1) => {
    useUiPreferencesStore.setState({ carouselMode: 'recent-with-ads' });
    await showHomePage();
    const before = elementOfTrack1();
    expect(before).not.toBeNull();
    const played = { playedAt: '10:00', title: 'Track 0', artist: 'Artist 0', artUrl: 'h0.jpg' };
    act(() => usePlaybackStore.setState({ history: [played, ...history] }));
    expect(elementOfTrack1()).toBe(before);
  });
});

describe('HomePage now-playing card', () => {
  it.each([
    ['nothing on air yet', null, ['වෙල්මිරාන FM', 'The Voice of Stillness'], false],
    ['listeners', nowPlaying({ listeners: 41 }), ['Metta Sutta', 'Ven. Ananda'], true],
    ['no listeners', nowPlaying({ listeners: 0 }), ['Metta Sutta', 'Ven. Ananda'], false],
  ])('%s', async (_case, record, [title, artist], listenersChip) => {
    usePlaybackStore.setState({ nowPlaying: record });
    await showHomePage();
    expect(heading(title)).not.toBeNull();
    expect(screen.getByText(artist)).toBeTruthy();
    expect(screen.queryByText('41 listeners') !== null).toBe(listenersChip);
    expect(screen.getByText('24/7 Streaming')).toBeTruthy();
    expect(screen.getByText('Buddhist Regional')).toBeTruthy();
  });

  it.each([
    ['stopped', {}, 'Play Live', 'Play Live'],
    // A press while the stream connects cancels it: the name says so.
    ['loading', { isLoading: true }, 'Connecting…', 'Stop connecting'],
    ['reconnecting', { isReconnecting: true }, 'Reconnecting…', 'Stop connecting'],
    ['playing', { isPlaying: true }, 'Pause Stream', 'Pause Stream'],
  ])(
    '%s: the play button reads %s, is named %s, and a press reaches togglePlay',
    async (_case, flags, text, name) => {
      const togglePlay = vi.fn();
      usePlaybackStore.setState({ ...flags, togglePlay });
      await showHomePage();
      const button = screen.getByRole('button', { name }) as HTMLButtonElement;
      expect(button.textContent).toBe(text);
      expect(button.disabled).toBe(false);
      button.click();
      expect(togglePlay).toHaveBeenCalledTimes(1);
    },
  );
});
