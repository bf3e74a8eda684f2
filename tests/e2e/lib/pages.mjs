// Driving the main window's pages as a user does, by the names the buttons show, and reading
// back what the webview shows, logs and keeps on disk.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { waitFor } from './wait.mjs';

/** The sidebar's menu entry of each page and a text that only that page shows. */
export const PAGES = {
  home: { menu: 'Now Playing', marker: 'Live Broadcast' },
  schedule: { menu: 'Schedule', marker: 'Program Schedule' },
  history: { menu: 'History', marker: 'Play History' },
  settings: { menu: 'Settings', marker: 'Customize your listening experience' },
};

const xpathText = (text) => JSON.stringify(text);

/**
 * The first button whose visible text is `name`, optionally inside the element matched by the
 * XPath `within`. With `prefix` the text only starts with `name` (a button with a changing
 * badge or a description), with `contains` it holds it somewhere.
 */
export function findButton(page, name, { within = '', prefix = false, contains = false } = {}) {
  const text = 'normalize-space(.)';
  let test = `${text} = ${xpathText(name)}`;
  if (prefix) test = `starts-with(${text}, ${xpathText(name)})`;
  if (contains) test = `contains(${text}, ${xpathText(name)})`;
  return waitFor(async () => (await page.$x(`${within}//button[${test}]`))[0], {
    what: `a button "${name}"${within ? ` in ${within}` : ''}`,
  });
}

export async function clickButton(page, name, options) {
  await (await findButton(page, name, options)).click();
}

export const SIDEBAR = '//aside';
export const PAGE_AREA = '//main';

/** Opens a page from the sidebar's menu and waits until the page area shows it. */
export async function showPage(page, id) {
  const { menu, marker } = PAGES[id];
  await clickButton(page, menu, { within: SIDEBAR });
  await waitFor(() => page.$eval('main', (main, text) => main.textContent.includes(text), marker), {
    what: `the ${id} page ("${marker}")`,
  });
}

/**
 * The texts of the paragraphs and buttons of the page's section headed `heading`, or null when
 * the page has no such section.
 */
export function sectionTexts(page, heading) {
  return page.evaluate((wanted) => {
    const section = [...document.querySelectorAll('main section')].find(
      (candidate) => candidate.firstElementChild?.textContent.trim() === wanted,
    );
    if (!section) return null;
    const texts = (selector) =>
      [...section.querySelectorAll(selector)].map((element) => element.textContent.trim());
    return { paragraphs: texts('p'), buttons: texts('button').filter(Boolean) };
  }, heading);
}

/** The sidebar's "Sleep Timer" badge (whole minutes left), or null while no timer runs. */
export async function sleepTimerBadge(page) {
  const button = await findButton(page, 'Sleep Timer', { within: SIDEBAR, prefix: true });
  return button.evaluate((element) => element.textContent.replace('Sleep Timer', '') || null);
}

/**
 * A picture of the main window's document as the webview draws it now, into the artefacts
 * (the screen lags a frame or more behind a page change). The sidebar is scrolled back to its
 * top, and pictures that have started loading are waited for.
 */
export async function savePagePicture(player, name) {
  const page = player.main;
  await page.evaluate(() => document.querySelector('aside')?.scrollTo(0, 0));
  await waitFor(
    () =>
      page.$$eval('main img[src]', (images) =>
        images.every((image) => image.complete && getComputedStyle(image).opacity === '1'),
      ),
    { what: 'the pictures of the page to be shown' },
  );
  const file = path.join(process.env.E2E_ARTIFACTS_DIR, `${player.label}-${name}.png`);
  await page.screenshot({ path: file });
}

/** Collects the document's console messages (log calls and the webview's own entries). */
export function recordConsole(page) {
  const messages = [];
  const listener = (message) => messages.push({ type: message.type(), text: message.text() });
  page.on('console', listener);
  return { messages, stop: () => page.off('console', listener) };
}

/** The document's local-storage entries whose keys are the player's ("velmirana_…"). */
export function storedPreferences(page) {
  return page.evaluate(() =>
    Object.fromEntries(
      Object.entries(localStorage).filter(([key]) => key.startsWith('velmirana_')),
    ),
  );
}

const APP_ORIGIN = 'app://localhost';

/**
 * The same user, with the webview writing local storage to disk a second after each change.
 * By default it writes a few seconds after a change and then at most about once a minute,
 * which would keep a test that restarts the player waiting.
 */
export function withPromptStorageWrites(user) {
  const flags = `${process.env.QTWEBENGINE_CHROMIUM_FLAGS ?? ''} --enable-aggressive-domstorage-flushing`;
  return {
    ...user,
    env: (extra = {}) => user.env({ QTWEBENGINE_CHROMIUM_FLAGS: flags.trim(), ...extra }),
  };
}

/**
 * The player's local-storage entries as the webview has written them to disk. The tests end the
 * player by a signal, so a restart finds only what had been written by then: a test that
 * restarts the player waits for this to match what the page holds.
 *
 * Reads the store's LevelDB write-ahead logs; a store small enough for a test never leaves
 * them for table files, and one that did is reported rather than misread.
 */
export function preferencesOnDisk(user) {
  const dir = path.join(user.storageDir, 'webview', 'Local Storage', 'leveldb');
  if (!existsSync(dir)) return {};
  const files = readdirSync(dir);
  if (files.some((name) => name.endsWith('.ldb'))) {
    throw new Error(`${dir} holds table files, which this reader does not read`);
  }
  const entries = new Map();
  const prefix = `_${APP_ORIGIN}\0`;
  const logs = files
    .filter((name) => /^\d+\.log$/.test(name))
    .sort((a, b) => parseInt(a) - parseInt(b));
  for (const log of logs) {
    for (const { deleted, key, value } of logOperations(readFileSync(path.join(dir, log)))) {
      const text = key.toString('latin1');
      if (!text.startsWith(prefix)) continue;
      const name = storageString(key.subarray(prefix.length));
      if (!name.startsWith('velmirana_')) continue;
      if (deleted) entries.delete(name);
      else entries.set(name, storageString(value));
    }
  }
  return Object.fromEntries(entries);
}

export function waitForPreferencesOnDisk(player) {
  return waitFor(
    async () => {
      const [inPage, onDisk] = [
        await storedPreferences(player.main),
        preferencesOnDisk(player.user),
      ];
      return JSON.stringify(sorted(inPage)) === JSON.stringify(sorted(onDisk));
    },
    { what: "the webview to write the page's local storage to disk", timeoutMs: 20_000 },
  );
}

const sorted = (record) => Object.fromEntries(Object.entries(record).sort());

// Local storage writes its keys and values with a leading format byte: 1 for Latin-1, 0 for
// UTF-16 (little-endian).
function storageString(bytes) {
  return bytes[0] === 1
    ? bytes.subarray(1).toString('latin1')
    : bytes.subarray(1).toString('utf16le');
}

// A LevelDB log: 32 KiB blocks of records (4-byte checksum, 2-byte length, 1-byte type), a
// write batch split over FIRST/MIDDLE/LAST records when it crosses a block.
const BLOCK = 32768;
const HEADER = 7;
const [FULL, FIRST, MIDDLE, LAST] = [1, 2, 3, 4];

function* logOperations(log) {
  let pending = [];
  for (let block = 0; block < log.length; block += BLOCK) {
    let at = block;
    while (at + HEADER <= Math.min(block + BLOCK, log.length)) {
      const length = log.readUInt16LE(at + 4);
      const type = log[at + 6];
      const data = log.subarray(at + HEADER, at + HEADER + length);
      at += HEADER + length;
      if (type === FULL) yield* batchOperations(data);
      else if (type === FIRST) pending = [data];
      else if (type === MIDDLE) pending.push(data);
      else if (type === LAST) yield* batchOperations(Buffer.concat([...pending, data]));
      else break; // the unwritten rest of a block
    }
  }
}

// A write batch: 8-byte sequence number, 4-byte count, then per operation a tag (1 put,
// 0 delete) and length-prefixed key (and value).
function* batchOperations(batch) {
  let at = 12;
  const count = batch.readUInt32LE(8);
  const slice = () => {
    let length = 0;
    for (let shift = 0; ; shift += 7) {
      const byte = batch[at++];
      length |= (byte & 0x7f) << shift;
      if (byte < 0x80) break;
    }
    at += length;
    return batch.subarray(at - length, at);
  };
  for (let i = 0; i < count; i++) {
    const deleted = batch[at++] === 0;
    const key = slice();
    yield { deleted, key, value: deleted ? null : slice() };
  }
}

/**
 * How the left spectrum of the player bar is drawn now: "idle" (nothing painted beyond the
 * thin line), "curve" (most painted pixels in the curve's one gold colour) or "bars" (painted
 * in the bars' red-to-yellow range).
 */
export function playerBarSpectrumLook(page) {
  return page.$eval('.player-bar-bg canvas', (canvas) => {
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let painted = 0;
    let gold = 0;
    const rows = new Set();
    for (let i = 0; i < data.length; i += 4) {
      if (data[i + 3] < 128) continue;
      painted += 1;
      rows.add(Math.floor(i / 4 / canvas.width));
      const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
      if (Math.abs(r - 212) <= 12 && Math.abs(g - 168) <= 12 && Math.abs(b - 83) <= 12) gold += 1;
    }
    if (rows.size <= 2) return 'idle';
    return gold / painted > 0.8 ? 'curve' : 'bars';
  });
}

/** The families the webview drew a text node with, and how many glyphs each drew. */
export async function fontsDrawing(page, selector) {
  const client = await page.target().createCDPSession();
  try {
    await client.send('DOM.enable');
    await client.send('CSS.enable');
    const { root } = await client.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await client.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    const { fonts } = await client.send('CSS.getPlatformFontsForNode', { nodeId });
    return fonts.map(({ familyName, glyphCount }) => ({ familyName, glyphCount }));
  } finally {
    await client.detach();
  }
}

/** The font families that fontconfig knows to have Sinhala letters. */
export function sinhalaFontFamilies() {
  const out = execFileSync('fc-list', [':lang=si', 'family'], { encoding: 'utf8', timeout: 5000 });
  return new Set(
    out
      .split(/[\n,]/)
      .map((name) => name.trim())
      .filter(Boolean),
  );
}
