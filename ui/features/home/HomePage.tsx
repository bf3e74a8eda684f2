import { usePlaybackStore } from '../../core/playback/playback-store';
import { usePromotionsFeed } from '../../core/station/promotions-feed';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { AdCard } from './AdCard';
import { buildCarouselItems, isAdsOnly } from './carousel-items';
import { HomeCarousel } from './HomeCarousel';
import { NoticesTicker } from './NoticesTicker';
import { NowPlayingCard } from './NowPlayingCard';
import { RecentlyPlayedStrip } from './RecentlyPlayedStrip';
import { SectionHeading } from '../../shared/SectionHeading';
import { appName } from '../../core/station/station';

export function HomePage() {
  const { activeNotices, activeBanners, activeAds } = usePromotionsFeed();
  const carouselMode = useUiPreferencesStore((state) => state.carouselMode);
  const nowPlaying = usePlaybackStore((state) => state.nowPlaying);
  const history = usePlaybackStore((state) => state.history);

  const adsOnly = isAdsOnly(carouselMode);
  const carouselItems = buildCarouselItems(carouselMode, activeBanners, nowPlaying, history);

  return (
    <div className="scrollbar-hide flex h-full flex-col gap-5 overflow-y-auto p-6">
      <h1 className="sr-only">Now Playing</h1>
      <NowPlayingCard />
      {/* Shown above the card (it orders itself first), reached after it with Tab. In this
          scrolling column nothing may shrink: the band keeps its height (shrink-0). */}
      <NoticesTicker notices={activeNotices} />
      {carouselItems.length > 0 && (
        <section>
          <SectionHeading>{adsOnly ? 'Promotions' : 'Now, Recent & Promotions'}</SectionHeading>
          <HomeCarousel items={carouselItems} />
        </section>
      )}
      {activeAds.length > 0 && (
        <section>
          <SectionHeading className="mb-2">From {appName}</SectionHeading>
          <div className="flex flex-col gap-2">
            {activeAds.map((ad) => (
              <AdCard key={ad.id} ad={ad} />
            ))}
          </div>
        </section>
      )}
      {!adsOnly && history.length > 0 && <RecentlyPlayedStrip history={history} />}
    </div>
  );
}
