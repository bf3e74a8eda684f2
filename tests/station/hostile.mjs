// What a hostile station could serve: embed pages that try to take over the player's window or
// flood the user with browser windows, and JSON answers that are far too large, never end or
// never come.
import { FRAME_MODES, REPORTER, framePage } from './frame-pages.mjs';
import { CORS_HEADERS } from './http-util.mjs';

export const EMBED_MODES = ['ok', 'top-blank', 'top-missing', 'top-mini', 'popups', ...FRAME_MODES];
export const POPUPS_PER_FRAME = 100;
export const LARGE_BODY_BYTES = 1024 ** 3;

const TOP_TARGETS = {
  'top-blank': 'about:blank',
  'top-missing': 'app://localhost/nope',
  'top-mini': 'app://localhost/index.html#/mini',
};

/**
 * The embed page of a hostile mode: the "top-" modes send the player's window elsewhere. "popups"
 * opens 100 windows from the page and 100 from a frame nested in it, none of them on a click:
 * 200 in all. Each reports to the station server once it has tried (see frame-pages.mjs), so a
 * test knows when the attempt's chance has passed.
 */
export function hostileEmbedPage(mode, { nested = false } = {}) {
  if (FRAME_MODES.includes(mode)) return framePage(mode);
  if (mode === 'popups') {
    const frame = nested ? '' : '<iframe src="?nested=1" title="nested"></iframe>';
    const from = nested ? 'nested' : 'page';
    return hostilePage(
      `<p style="height: 200px">Click anywhere</p>${frame}<script>${REPORTER(mode)}
const open = (kind, count) => {
  let refused = 0;
  for (let i = 0; i < count; i += 1) {
    try {
      if (!window.open('https://popup.example/${from}/' + kind + '/' + i, '_blank')) refused += 1;
    } catch {
      refused += 1;
    }
  }
  report({ event: 'opened', from: '${from}', kind, tried: count, refused });
};
open('load', ${POPUPS_PER_FRAME});
document.addEventListener('click', () => open('click', 5));
</script>`,
    );
  }
  // At once, and again on any click in the frame: a click gives the frame a user's activation,
  // which the engine's own guard against frame-busting lets through.
  const target = JSON.stringify(TOP_TARGETS[mode]);
  return hostilePage(`<p style="height: 300px">Click anywhere</p><script>${REPORTER(mode)}
const takeOver = (on) => {
  let outcome = 'assigned';
  try { top.location = ${target}; } catch (error) { outcome = error.name; }
  report({ event: 'took-over', on, outcome });
};
takeOver('load');
document.addEventListener('click', () => takeOver('click'));
</script>`);
}

function hostilePage(body) {
  return `<!doctype html><html lang="en"><meta charset="utf-8"><title>hostile embed</title><body><p>Hostile embed page</p>${body}</body></html>`;
}

/** A JSON text of `bytes` bytes (one long string), sent as fast as the reader takes it. */
export function sendLargeJson(res, bytes = LARGE_BODY_BYTES) {
  res.writeHead(200, {
    ...CORS_HEADERS,
    'Content-Type': 'application/json',
    'Content-Length': String(bytes),
  });
  streamBody(res, '"', 'x', bytes - 2, '"');
}

/** A JSON array that never ends. */
export function sendEndlessJson(res) {
  res.writeHead(200, { ...CORS_HEADERS, 'Content-Type': 'application/json' });
  streamBody(res, '[', '0,', Infinity, '');
}

function streamBody(res, head, unit, count, tail) {
  const chunkUnits = Math.floor((1 << 20) / unit.length);
  const fullChunk = Buffer.from(unit.repeat(chunkUnits));
  let left = count;
  let closed = false;
  res.on('close', () => (closed = true));
  res.write(head);
  const pump = () => {
    while (!closed && left > 0) {
      const units = Math.min(chunkUnits, left);
      left -= units;
      const chunk = units === chunkUnits ? fullChunk : Buffer.from(unit.repeat(units));
      if (!res.write(chunk)) return void res.once('drain', pump);
    }
    if (!closed) res.end(tail);
  };
  pump();
}
