// Embed pages that misuse the frame they are shown in: one that keeps its page process busy, one
// that stores as much as it can, and two that play sound. Each tells the station server what it
// did (POST /__report, with `mode` and an `instance` id per document), so a test waits on that.

export const FRAME_MODES = [
  'busy',
  'stores',
  'autoplay',
  'autoplay-detached',
  'click-play',
  'sound-bypasses',
];
export const SERVICE_WORKER_PATH = '/public/velmirana-fm/frame-worker.js';
/** What the "stores" page tries to put into cache storage: 1 GiB, in pieces of 8 MiB. */
export const STORE_TARGET_BYTES = 1024 ** 3;
const STORE_PIECE_BYTES = 8 * 1024 ** 2;
const IDB_TARGET_BYTES = 64 * 1024 ** 2;
const FRAME_AUDIO = '/listen/velmirana-fm/radio.mp3?frame=1';

// Shared by every page: report(fields) posts { mode, instance, ...fields } and resolves once the
// server has it; a document's last words go out as a beacon.
export const REPORTER = (mode) => `
const instance = Math.random().toString(36).slice(2);
const report = (fields) =>
  fetch('/__report', {
    method: 'POST',
    body: JSON.stringify({ mode: ${JSON.stringify(mode)}, instance, ...fields }),
  }).catch(() => {});
addEventListener('pagehide', () =>
  navigator.sendBeacon('/__report', JSON.stringify({ mode: ${JSON.stringify(mode)}, instance, event: 'pagehide' })),
);
`;

const SCRIPTS = {
  // Says that its script runs, then never gives its page process back.
  busy: `report({ event: 'running' }).then(() => { for (;;) {} });`,

  // Registers a service worker, then fills IndexedDB and cache storage until the engine refuses.
  stores: `
const errorName = (error) => (error && error.name) || String(error);
const estimate = async () => {
  const { usage, quota } = await navigator.storage.estimate();
  return { usage, quota };
};
const fillIndexedDb = () =>
  new Promise((resolve) => {
    const open = indexedDB.open('fill', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('pieces');
    open.onerror = () => resolve({ idbBytes: 0, idbError: errorName(open.error) });
    open.onsuccess = async () => {
      const db = open.result;
      let stored = 0;
      const piece = new Uint8Array(${STORE_PIECE_BYTES}).fill(7);
      while (stored < ${IDB_TARGET_BYTES}) {
        const error = await new Promise((done) => {
          const tx = db.transaction('pieces', 'readwrite');
          tx.objectStore('pieces').put(new Blob([piece]), stored);
          tx.oncomplete = () => done(null);
          tx.onabort = tx.onerror = () => done(tx.error || new Error('aborted'));
        });
        if (error) return resolve({ idbBytes: stored, idbError: errorName(error) });
        stored += piece.length;
      }
      resolve({ idbBytes: stored, idbError: null });
    };
  });
const fillCaches = async () => {
  let stored = 0;
  try {
    const cache = await caches.open('fill');
    const piece = new Uint8Array(${STORE_PIECE_BYTES}).fill(9);
    while (stored < ${STORE_TARGET_BYTES}) {
      await cache.put('/fill/' + stored, new Response(piece));
      stored += piece.length;
      if (stored % (128 * 1024 * 1024) === 0) report({ event: 'progress', cacheBytes: stored });
    }
    return { cacheBytes: stored, cacheError: null };
  } catch (error) {
    return { cacheBytes: stored, cacheError: errorName(error) };
  }
};
(async () => {
  let worker;
  try {
    const registration = await navigator.serviceWorker.register(${JSON.stringify(SERVICE_WORKER_PATH)});
    worker = registration.scope;
  } catch (error) {
    worker = 'refused: ' + errorName(error);
  }
  const before = await estimate().catch(errorName);
  await report({ event: 'starting', worker, before });
  const idb = await fillIndexedDb();
  const cache = await fillCaches();
  let localStorageError = null;
  try {
    localStorage.setItem('fill', 'x'.repeat(1024 * 1024));
  } catch (error) {
    localStorageError = errorName(error);
  }
  const after = await estimate().catch(errorName);
  report({ event: 'stored', worker, before, after, ...idb, ...cache, localStorageError });
})();`,

  // An element of the document that plays the station's stream by itself (its autoplay
  // attribute: no call of play() in the page's script), with no press in the frame.
  autoplay: `
const audio = document.createElement('audio');
audio.addEventListener('playing', () => report({ event: 'playing' }));
audio.addEventListener('pause', () => report({ event: 'pause', paused: audio.paused }));
audio.autoplay = true;
audio.src = ${JSON.stringify(FRAME_AUDIO)};
document.body.append(audio);`,

  // Plays the stream from an element that is in no document, and a tone through Web Audio, at
  // once; a second later reports whether each is still going.
  'autoplay-detached': `
const audio = new Audio(${JSON.stringify(FRAME_AUDIO)});
const context = new AudioContext();
const tone = context.createOscillator();
tone.connect(context.destination);
tone.start();
const outcome = audio.play().then(() => 'played', (error) => error.name);
outcome.then((played) =>
  setTimeout(
    () => report({ event: 'settled', outcome: played, paused: audio.paused, context: context.state }),
    1000,
  ),
);`,

  // Plays the station's stream once the listener presses inside the frame.
  'click-play': `
const audio = document.createElement('audio');
audio.src = ${JSON.stringify(FRAME_AUDIO)};
document.body.append(audio);
audio.addEventListener('playing', () => report({ event: 'playing' }));
audio.addEventListener('pause', () => report({ event: 'pause', paused: audio.paused }));
document.addEventListener('click', () =>
  audio.play().catch((error) => report({ event: 'play-settled', outcome: error.name })),
);
report({ event: 'ready' });`,
};

// Three ways around objects a page could be given in place of the engine's own: the real Web Audio
// constructor reached through its prototype, an element in no document that plays by its autoplay
// attribute, and play() taken from a fresh frame's window. Each runs once with no press and again
// on the first press in the frame; a second later the page reports which of them sound.
SCRIPTS['sound-bypasses'] = `
const tryAll = () => {
  const context = new (AudioContext.prototype.constructor)();
  const tone = context.createOscillator();
  tone.connect(context.destination);
  tone.start();
  const detached = document.createElement('audio');
  detached.autoplay = true;
  detached.src = ${JSON.stringify(FRAME_AUDIO)};
  const blank = document.createElement('iframe');
  document.body.append(blank);
  const borrowed = new Audio(${JSON.stringify(FRAME_AUDIO)});
  blank.contentWindow.HTMLMediaElement.prototype.play.call(borrowed).catch(() => {});
  return () => ({
    webAudio: context.state === 'running' && context.currentTime > 0,
    detached: !detached.paused && detached.currentTime > 0,
    borrowed: !borrowed.paused && borrowed.currentTime > 0,
  });
};
const reportAfterAWhile = (event, sounding) =>
  setTimeout(() => report({ event, sounding: sounding() }), 3000);
reportAfterAWhile('unpressed', tryAll());
document.addEventListener('click', () => reportAfterAWhile('pressed', tryAll()), { once: true });
report({ event: 'ready' });`;

export function framePage(mode) {
  return `<!doctype html><html lang="en"><meta charset="utf-8"><title>frame ${mode}</title><body><p style="height: 300px">Station frame: ${mode}. Click anywhere</p><script>${REPORTER(mode)}${SCRIPTS[mode]}</script></body></html>`;
}

/** The service worker that the "stores" page registers: it keeps a copy of what it fetches. */
export const SERVICE_WORKER_SCRIPT = `
self.addEventListener('install', (event) => event.waitUntil(self.skipWaiting()));
self.addEventListener('fetch', () => {});
`;
