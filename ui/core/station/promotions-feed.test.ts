import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  type PromotionsDocument,
  selectActivePromotions,
  startPromotionsLoad,
} from './promotions-feed';
import { promotionsUrl } from './station';

const notice = (id: string, active: boolean) => ({
  id,
  text: `notice ${id}`,
  type: 'info',
  active,
});
const banner = (id: string, active: boolean) => ({ id, imageUrl: `${id}.jpg`, title: id, active });
const ad = (id: string, active: boolean) => ({ id, title: id, active });

const ids = (list: { id: string }[]) => list.map((entry) => entry.id);

describe('selectActivePromotions', () => {
  it.each<[string, unknown, string[], string[], string[]]>([
    ['nothing loaded', null, [], [], []],
    [
      'only active entries, in document order',
      {
        notices: [notice('n1', true), notice('n2', false), notice('n3', true)],
        banners: [banner('b1', false), banner('b2', true)],
        ads: [ad('a1', true)],
      },
      ['n1', 'n3'],
      ['b2'],
      ['a1'],
    ],
    [
      'all banners inactive',
      { notices: [notice('n1', true)], banners: [banner('b1', false)], ads: [ad('a1', true)] },
      ['n1'],
      [],
      ['a1'],
    ],
    [
      'a missing list leaves the others intact',
      { notices: [notice('n1', true)], banners: [banner('b1', true)] },
      ['n1'],
      ['b1'],
      [],
    ],
    [
      'an entry without active is hidden',
      { notices: [{ id: 'n1', text: 'x', type: 'info' }] },
      [],
      [],
      [],
    ],
    ['a document without lists', { notices: 'none', banners: {}, ads: 3 }, [], [], []],
  ])('%s', (_case, document, notices, banners, ads) => {
    const result = selectActivePromotions(document as PromotionsDocument | null);
    expect(ids(result.activeNotices)).toEqual(notices);
    expect(ids(result.activeBanners)).toEqual(banners);
    expect(ids(result.activeAds)).toEqual(ads);
  });
});

describe('startPromotionsLoad', () => {
  const document = { notices: [notice('n1', true)] };
  // What the load hands over: the document as its schema reads it, the absent lists empty.
  const read = { notices: [notice('n1', true)], banners: [], ads: [] };

  afterEach(() => {
    delete window.electronAPI;
    vi.unstubAllGlobals();
  });

  function bridgeAnswering() {
    let answer!: (value: unknown) => void;
    const fetchJson = vi.fn(() => new Promise((resolve) => (answer = resolve)));
    window.electronAPI = { fetchJson } as unknown as typeof window.electronAPI;
    return { fetchJson, answer: (value: unknown) => answer(value) };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));

  it('hands over the document fetched through the host from the website address', async () => {
    const { fetchJson, answer } = bridgeAnswering();
    const onDocument = vi.fn();
    startPromotionsLoad(onDocument);
    answer(document);
    await settle();
    expect(fetchJson).toHaveBeenCalledWith(promotionsUrl);
    expect(onDocument).toHaveBeenCalledWith(read);
  });

  it.each([
    ['the page was left before the answer', document, true],
    ['the host answered null', null, false],
  ])('ignores the load when %s', async (_case, result, cancelFirst) => {
    const { answer } = bridgeAnswering();
    const onDocument = vi.fn();
    const cancel = startPromotionsLoad(onDocument);
    if (cancelFirst) cancel();
    answer(result);
    await settle();
    expect(onDocument).not.toHaveBeenCalled();
  });

  it.each([
    ['a success', { ok: true, json: async () => document }, [[read]]],
    ['a failure status', { ok: false, json: async () => document }, []],
    ['a body that is not JSON', { ok: true, json: async () => JSON.parse('<html>') }, []],
  ])(
    'without the host, fetches the relative address uncached: %s',
    async (_case, response, calls) => {
      const fetch = vi.fn(async () => response);
      vi.stubGlobal('fetch', fetch);
      const onDocument = vi.fn();
      startPromotionsLoad(onDocument);
      await settle();
      expect(fetch).toHaveBeenCalledWith('/api-velmirana/promotion/ads.json', {
        cache: 'no-store',
      });
      expect(onDocument.mock.calls).toEqual(calls);
    },
  );
});
