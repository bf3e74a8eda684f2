import type { CarouselMode, Stored } from '../../core/preferences/preference-values';
import type { HistoryEntry, NowPlayingInfo } from '../../core/playback/playback-store';
import type { PromotionBanner } from '../../core/station/promotions-feed';

export interface CarouselItem {
  imageUrl: string;
  title: string;
  subtitle: string;
  linkUrl?: string;
  /** Only banner slides carry a link button. */
  isPromotion?: boolean;
}

const RECENT_SLIDE_COUNT = 4;

/** Any mode other than "ads-only" mixes the current and recent items in with the banners. */
export function isAdsOnly(carouselMode: Stored<CarouselMode>): boolean {
  return carouselMode === 'ads-only';
}

function bannerSlide(banner: PromotionBanner): CarouselItem {
  return {
    imageUrl: banner.imageUrl,
    title: banner.title,
    subtitle: banner.subtitle ?? '',
    linkUrl: banner.linkUrl,
    isPromotion: true,
  };
}

function trackSlide(track: { artUrl: string; title: string; artist: string }): CarouselItem {
  return { imageUrl: track.artUrl, title: track.title, subtitle: track.artist };
}

export function buildCarouselItems(
  carouselMode: Stored<CarouselMode>,
  banners: PromotionBanner[],
  nowPlaying: NowPlayingInfo | null,
  history: HistoryEntry[],
): CarouselItem[] {
  const bannerSlides = banners.map(bannerSlide);
  if (isAdsOnly(carouselMode)) return bannerSlides;
  const current = nowPlaying?.artUrl ? [trackSlide(nowPlaying)] : [];
  const recent = history
    .filter((entry) => entry.artUrl)
    .slice(0, RECENT_SLIDE_COUNT)
    .map(trackSlide);
  return [...current, ...bannerSlides, ...recent];
}
