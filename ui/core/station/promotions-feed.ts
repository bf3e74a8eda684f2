import { useEffect, useMemo, useState } from 'react';
import * as v from 'valibot';
import {
  droppable,
  flag,
  identifier,
  imageLink,
  list,
  openableAddress,
  pictureAddress,
  readDocument,
  section,
  text,
  textValue,
} from './schema-fields';
import { promotionsUrl } from './station';

// More than a screen could ever show; the rest of a longer list is never read.
const maxEntries = 100;

/**
 * The promotions document, field by field: a field of the wrong type takes its default (an
 * entry whose `active` is not true is not shown), an unsafe link or picture is dropped.
 */
const promotionsDocument = v.object({
  version: droppable(v.number()),
  notices: list(
    section({ id: identifier(), text: text(), type: text(), active: flag() }),
    maxEntries,
  ),
  banners: list(
    section({
      id: identifier(),
      imageUrl: imageLink(),
      title: text(),
      subtitle: droppable(textValue),
      linkUrl: droppable(openableAddress),
      active: flag(),
    }),
    maxEntries,
  ),
  ads: list(
    section({
      id: identifier(),
      imageUrl: droppable(pictureAddress),
      title: text(),
      description: droppable(textValue),
      linkUrl: droppable(openableAddress),
      buttonLabel: droppable(textValue),
      active: flag(),
    }),
    maxEntries,
  ),
});

export type PromotionsDocument = v.InferOutput<typeof promotionsDocument>;
export type PromotionNotice = PromotionsDocument['notices'][number];
export type PromotionBanner = PromotionsDocument['banners'][number];
export type PromotionAd = PromotionsDocument['ads'][number];

/** The document read through its schema; null when it is not an object at all. */
export function readPromotionsDocument(value: unknown): PromotionsDocument | null {
  return readDocument(promotionsDocument, value);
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
  if (bridge?.fetchJson) return readPromotionsDocument(await bridge.fetchJson(promotionsUrl));
  const response = await fetch(RELATIVE_PROMOTIONS_PATH, { cache: 'no-store' });
  return response.ok ? readPromotionsDocument(await response.json()) : null;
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
