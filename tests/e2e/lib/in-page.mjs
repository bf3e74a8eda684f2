// Reading and driving a window's document from the outside, through what the product already
// offers there (window.electronAPI, window.__host, the DOM); nothing in the product is test-only.
import { sleep, waitFor } from './wait.mjs';

/**
 * Records the relay traffic that the main window sends: the sender's own listeners receive its
 * "radio-state" snapshots and "radio-freq-data" frames as well. The main window relays spectrum
 * frames only while a mini player keeps asking for the state; unless a real mini player is to
 * do that, the recorder asks as one would.
 */
export async function recordRelay(page, { askAsMiniPlayer = true } = {}) {
  await page.evaluate((ask) => {
    const record = { states: [], frames: 0, lastFrame: null };
    const parse = (payload) => (typeof payload === 'string' ? JSON.parse(payload) : payload);
    window.electronAPI.onRadioState((payload) => record.states.push(parse(payload)));
    window.electronAPI.onFreqData((payload) => {
      record.frames += 1;
      record.lastFrame = parse(payload);
    });
    window.__e2eRelay = record;
    if (!ask) return;
    window.electronAPI.requestRadioState();
    setInterval(() => window.electronAPI.requestRadioState(), 1000);
  }, askAsMiniPlayer);
}

export function relayRecord(page) {
  return page.evaluate(() => window.__e2eRelay);
}

export function latestRadioState(page) {
  return page.evaluate(() => window.__e2eRelay.states.at(-1) ?? null);
}

/** How many "radio-state" snapshots have been recorded: a mark to read the later ones from. */
export function radioStateCount(page) {
  return page.evaluate(() => window.__e2eRelay.states.length);
}

/** The "radio-state" snapshots recorded after the first `count`. */
export function radioStatesAfter(page, count) {
  return page.evaluate((from) => window.__e2eRelay.states.slice(from), count);
}

/**
 * Calls the host object directly, as docs/bridge.md describes it, and resolves with
 * { ok, payload } (payload parsed when ok). Ids start high so they never meet the facade's own.
 */
export function callHost(page, command, args = {}) {
  return page.evaluate(
    async (name, argsJson) => {
      const host = await window.__host;
      const id = 900_000 + Math.floor(Math.random() * 99_999);
      return new Promise((resolve) => {
        const timer = setTimeout(
          () => resolve({ ok: false, payload: 'no answer within 5 s' }),
          5000,
        );
        const onSettled = (settledId, ok, payload) => {
          if (settledId !== id) return;
          clearTimeout(timer);
          host.settled.disconnect(onSettled);
          resolve({ ok, payload: ok ? JSON.parse(payload) : payload });
        };
        host.settled.connect(onSettled);
        host.invoke(id, name, argsJson);
      });
    },
    command,
    JSON.stringify(args),
  );
}

/** The round play/pause button in the player bar: the only 48 × 48 button there. */
// The player takes presses closer than 600 ms for one (a double click); a user's separate
// presses come further apart.
const SEPARATE_PRESSES_MS = 700;
let lastPlayPressAt = 0;

export async function clickPlayButton(page) {
  const button = await waitFor(
    async () => {
      for (const candidate of await page.$$('.player-bar-bg button')) {
        const box = await candidate.boundingBox();
        if (box && Math.round(box.width) === 48 && Math.round(box.height) === 48) return candidate;
      }
      return null;
    },
    { what: 'the play button (a 48 × 48 button in .player-bar-bg)' },
  );
  await waitFor(() => button.evaluate((element) => !element.disabled), {
    what: 'the play button to be enabled',
  });
  await sleep(lastPlayPressAt + SEPARATE_PRESSES_MS - Date.now());
  await button.click();
  lastPlayPressAt = Date.now();
}

/**
 * Presses play in the main window and waits until its relay (recorded with recordRelay) reports
 * that the stream plays; `withTitle` waits for a now-playing title as well.
 */
export async function startPlaying(page, { withTitle = false } = {}) {
  await clickPlayButton(page);
  await waitFor(
    async () => {
      const state = await latestRadioState(page);
      return state?.isPlaying && (!withTitle || state.nowPlaying?.title);
    },
    {
      what: withTitle ? 'the stream to play, with a now-playing title' : 'the stream to play',
      timeoutMs: 20_000,
    },
  );
}

/**
 * Counts the "radio-request-state" events that reach the document from now on. The document
 * already listens to the host's event signal, so a second local listener is live at once.
 */
export async function countStateRequests(page) {
  await page.evaluate(async () => {
    const host = await window.__host;
    window.__e2eStateRequests = 0;
    host.event.connect((name) => {
      if (name === 'radio-request-state') window.__e2eStateRequests += 1;
    });
  });
}

export function stateRequests(page) {
  return page.evaluate(() => window.__e2eStateRequests);
}

/**
 * Counts, by address path, the answers that the document has read: a fetched body parsed, or
 * the host's fetchJson answered. The readers take each answer after this count has it.
 */
export async function countAnswersRead(page) {
  await page.evaluate(() => {
    if (window.__e2eAnswersRead) return;
    const read = {};
    window.__e2eAnswersRead = read;
    const count = (address) => {
      const { pathname } = new URL(String(address), location.href);
      read[pathname] = (read[pathname] ?? 0) + 1;
    };
    const json = Response.prototype.json;
    Response.prototype.json = function readJson() {
      const body = json.call(this);
      body.then(
        () => count(this.url),
        () => count(this.url),
      );
      return body;
    };
    const api = window.electronAPI;
    const fetchJson = api.fetchJson;
    api.fetchJson = (url) => {
      const answer = fetchJson(url);
      answer.then(
        () => count(url),
        () => count(url),
      );
      return answer;
    };
  });
}

export function answersRead(page, pathname) {
  return page.evaluate((wanted) => window.__e2eAnswersRead[wanted] ?? 0, pathname);
}

/** Resolves once the document has drawn two more frames. */
export function twoFrames(page) {
  return page.evaluate(
    () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
  );
}
