import { useEffect, useMemo, useState } from 'react';
import { promotionsUrl } from './station';

export interface PromotionNotice {
  id: string;
  text: string;
  type: string;
  active: boolean;
}

export interface PromotionBanner {
  id: string;
  imageUrl: string;
  title: string;
  subtitle?: string;
  linkUrl?: string;
  active: boolean;
}

export interface PromotionAd {
  id: string;
  imageUrl?: string;
  title: string;
  description?: string;
  linkUrl?: string;
  buttonLabel?: string;
  active: boolean;
}

export interface PromotionsDocument {
  version?: number;
  notices?: PromotionNotice[];
  banners?: PromotionBanner[];
  ads?: PromotionAd[];
}

export interface ActivePromotions {
  activeNotices: PromotionNotice[];
  activeBanners: PromotionBanner[];
  activeAds: PromotionAd[];
}

/** Used only outside the host, where the page's own origin proxies the website. */
const RELATIVE_PROMOTIONS_PATH = '/api-velmirana/promotion/ads.json';

function activeEntries<T extends { active: boolean }>(list: T[] | undefined): T[] {
  return Array.isArray(list) ? list.filter((entry) => entry?.active) : [];
}

export function selectActivePromotions(document: PromotionsDocument | null): ActivePromotions {
  return {
    activeNotices: activeEntries(document?.notices),
    activeBanners: activeEntries(document?.banners),
    activeAds: activeEntries(document?.ads),
  };
}

async function fetchPromotionsDocument(): Promise<PromotionsDocument | null> {
  const bridge = window.electronAPI;
  if (bridge?.fetchJson)
    return (await bridge.fetchJson(promotionsUrl)) as PromotionsDocument | null;
  const response = await fetch(RELATIVE_PROMOTIONS_PATH, { cache: 'no-store' });
  return response.ok ? ((await response.json()) as PromotionsDocument) : null;
}

/**
 * Loads the promotions document once and hands it to `onDocument`, unless the returned
 * cancel function has run first: a page that was left must not be handed a late answer.
 */
export function startPromotionsLoad(
  onDocument: (document: PromotionsDocument) => void,
): () => void {
  let cancelled = false;
  fetchPromotionsDocument()
    .then((document) => {
      if (!cancelled && document !== null) onDocument(document);
    })
    .catch(() => {
      // An unreachable website or a broken document only means no promotions are shown.
    });
  return () => {
    cancelled = true;
  };
}

/** The active promotions for the page that uses it, loaded anew each time that page is shown. */
export function usePromotionsFeed(): ActivePromotions {
  const [document, setDocument] = useState<PromotionsDocument | null>(null);
  useEffect(() => startPromotionsLoad(setDocument), []);
  return useMemo(() => selectActivePromotions(document), [document]);
}
