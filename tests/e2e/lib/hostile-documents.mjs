// Hostile versions of the station's documents: every field of the wrong type, texts of a
// megabyte, lists of 10,000 items, markup and script in every text, javascript: in every link.
// Each is made from the document the local station really serves.
import { STATION_URL, station } from './station.mjs';
import { waitFor } from './wait.mjs';

/** Marks that a payload would leave in the page, had any of it run or been taken as markup. */
export const MARKUP =
  '<img src=x onerror="window.__pwned=1"><b class="pwned">bold</b><script>window.__pwned=1</script>';
export const SCRIPT_LINK = 'javascript:window.__pwned=1';
const MEGABYTE_TEXT = 'ॐ Velmirana '.repeat(80_000);

function isLink(value) {
  return typeof value === 'string' && /^(https?:|mailto:|tel:|data:image)/.test(value);
}

/** `value` with every leaf (not the root) passed through `change(leaf, key)`. */
function mapLeaves(value, change, key = null) {
  if (Array.isArray(value)) return value.map((item, index) => mapLeaves(item, change, index));
  if (value !== null && typeof value === 'object') {
    return Object.fromEntries(
      Object.entries(value).map(([name, member]) => [name, mapLeaves(member, change, name)]),
    );
  }
  return key === null ? value : change(value, key);
}

function mapLists(value, change) {
  if (Array.isArray(value)) return change(value.map((item) => mapLists(item, change)));
  if (value !== null && typeof value === 'object') {
    return Object.fromEntries(
      Object.entries(value).map(([name, member]) => [name, mapLists(member, change)]),
    );
  }
  return value;
}

/** The rows: a name and how it turns the sound document into the hostile one. */
export const HOSTILE_VARIANTS = [
  ['every field a number', (doc) => mapLeaves(doc, () => 7)],
  ['every field an object', (doc) => mapLeaves(doc, () => ({ toString: 'x', title: 'x' }))],
  ['every field a list', (doc) => mapLeaves(doc, () => ['x', 1])],
  ['every field null', (doc) => mapLeaves(doc, () => null)],
  [
    'every section of the wrong type',
    (doc) => Object.fromEntries(Object.keys(doc).map((name) => [name, 'section'])),
  ],
  [
    'texts of a megabyte',
    (doc) =>
      mapLeaves(
        mapLists(doc, (list) => list.slice(0, 2)),
        (leaf) => (typeof leaf === 'string' && !isLink(leaf) ? MEGABYTE_TEXT : leaf),
      ),
  ],
  [
    'lists of 10,000 items',
    (doc) =>
      mapLists(doc, (list) => (list.length ? Array.from({ length: 10_000 }, () => list[0]) : list)),
  ],
  [
    'markup and script in every text',
    (doc) => mapLeaves(doc, (leaf) => (typeof leaf === 'string' && !isLink(leaf) ? MARKUP : leaf)),
  ],
  [
    'javascript: in every link',
    (doc) => mapLeaves(doc, (leaf) => (isLink(leaf) ? SCRIPT_LINK : leaf)),
  ],
];

/** The document the station serves at `path` when no hostile one is set. */
export async function soundDocument(path) {
  const response = await fetch(new URL(path, STATION_URL));
  return response.json();
}

export async function serveDocument(path, body) {
  const response = await fetch(new URL('/__documents', STATION_URL), {
    method: 'POST',
    body: JSON.stringify({ [path]: body }),
    signal: AbortSignal.timeout(30_000),
  });
  if (!response.ok) throw new Error(`station /__documents: ${response.status}`);
}

/**
 * What a hostile document must never do to the window: take its title bar or player, be shown
 * as markup, run script, or replace a part by the failure line.
 */
export function windowDamage(page) {
  return page.evaluate(() => {
    const damage = [];
    if (!/velmirana fm/i.test(document.querySelector('.drag-region')?.textContent ?? '')) {
      damage.push('the title bar is gone');
    }
    if (!document.querySelector('.player-bar-bg')) damage.push('the player bar is gone');
    if (document.querySelector('.pwned, img[src="x"]')) damage.push('markup was taken as markup');
    if (window.__pwned) damage.push('script ran');
    if (document.body.textContent.includes('This part could not be shown.')) {
      damage.push('a part could not be shown');
    }
    return damage;
  });
}

/** Waits until the station has been asked for `path` since `since` (ms since the epoch). */
export async function waitForRequest(path, since) {
  await waitFor(
    async () =>
      (await station.stats()).recentRequests.some(
        ({ url, at }) => url.split('?')[0] === path && Date.parse(at) >= since,
      ),
    { what: `the player to ask for ${path}`, timeoutMs: 20_000 },
  );
}
