import { describe, expect, it } from 'vitest';
import type { HistoryEntry, NowPlayingInfo } from '../../core/playback/playback-store';
import type { PromotionBanner } from '../../core/station/promotions-feed';
import { buildCarouselItems } from './carousel-items';
import { fromStorage } from '../../core/preferences/preference-values';

const nowPlaying = (artUrl: string): NowPlayingInfo => ({
  title: 'Evening Dhamma',
  artist: 'Ven. Teacher',
  album: '',
  artUrl,
  isLive: false,
  listeners: 3,
  stationName: 'Velmirana FM',
});

const banners: PromotionBanner[] = [
  {
    id: 'b1',
    imageUrl: 'b1.jpg',
    title: 'Poya',
    subtitle: 'Full moon',
    linkUrl: 'https://x/poya',
    active: true,
  },
  { id: 'b2', imageUrl: 'b2.jpg', title: 'Retreat', active: true },
];

const entry = (n: number, artUrl: string): HistoryEntry => ({
  playedAt: `10:0${n}`,
  title: `Track ${n}`,
  artist: `Artist ${n}`,
  artUrl,
});

// Six entries, five of them with art: only the first four with art become slides.
const history = [
  entry(1, 'h1.jpg'),
  entry(2, ''),
  entry(3, 'h3.jpg'),
  entry(4, 'h4.jpg'),
  entry(5, 'h5.jpg'),
  entry(6, 'h6.jpg'),
];

const bannerSlides = [
  {
    imageUrl: 'b1.jpg',
    title: 'Poya',
    subtitle: 'Full moon',
    linkUrl: 'https://x/poya',
    isPromotion: true,
  },
  { imageUrl: 'b2.jpg', title: 'Retreat', subtitle: '', linkUrl: undefined, isPromotion: true },
];

describe('buildCarouselItems', () => {
  it.each([
    [
      'ads-only shows the banners alone',
      'ads-only',
      banners,
      nowPlaying('np.jpg'),
      history,
      bannerSlides,
    ],
    ['ads-only without banners is empty', 'ads-only', [], nowPlaying('np.jpg'), history, []],
    [
      'mixed: now playing, banners, then the first four recent items with art',
      'recent-with-ads',
      banners,
      nowPlaying('np.jpg'),
      history,
      [
        { imageUrl: 'np.jpg', title: 'Evening Dhamma', subtitle: 'Ven. Teacher' },
        ...bannerSlides,
        { imageUrl: 'h1.jpg', title: 'Track 1', subtitle: 'Artist 1' },
        { imageUrl: 'h3.jpg', title: 'Track 3', subtitle: 'Artist 3' },
        { imageUrl: 'h4.jpg', title: 'Track 4', subtitle: 'Artist 4' },
        { imageUrl: 'h5.jpg', title: 'Track 5', subtitle: 'Artist 5' },
      ],
    ],
    [
      'an unknown mode counts as mixed; no art and no history give the banners alone',
      'carousel',
      banners,
      nowPlaying(''),
      [entry(2, '')],
      bannerSlides,
    ],
    ['mixed with nothing playing yet', 'recent-with-ads', banners, null, [], bannerSlides],
  ])('%s', (_case, mode, activeBanners, current, recent, expected) => {
    expect(buildCarouselItems(fromStorage(mode), activeBanners, current, recent)).toEqual(expected);
  });
});
