// The station's embed pages that misuse their frame (tests/station/frame-pages.mjs), as the
// tests read what they report and what they leave on disk.
import { readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { station } from './station.mjs';
import { waitFor } from './wait.mjs';

export const SCHEDULE_FRAME_PATH = '/public/velmirana-fm/schedule/embed';
// The engine's own caches (HTTP, compiled code, GPU) have bounds of their own; the rest of the
// profile's storage folder is what pages write.
const ENGINE_CACHES = new Set(['Cache', 'Code Cache', 'GPUCache']);

export async function frameReports(mode) {
  return (await station.stats()).embedReports.filter((report) => report.mode === mode);
}

/** The first report of the frame page in `mode` that `matches`. */
export function waitForFrameReport(mode, matches, what, timeoutMs = 30_000) {
  return waitFor(async () => (await frameReports(mode)).find(matches), { what, timeoutMs });
}

/** A user's click in the station frame of the schedule page. */
export async function clickInScheduleFrame(page) {
  const frame = await waitFor(() => page.$(`iframe[src^="${station.url}${SCHEDULE_FRAME_PATH}"]`), {
    what: 'the schedule frame',
  });
  const box = await frame.boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + 100);
}

function bytesUnder(entry) {
  const stats = statSync(entry, { throwIfNoEntry: false });
  if (!stats?.isDirectory()) return stats?.size ?? 0;
  return readdirSync(entry).reduce((total, name) => total + bytesUnder(path.join(entry, name)), 0);
}

/** Bytes that pages keep under the user's profile storage folder, the engine's caches left out. */
export function pageStorageBytes(user) {
  const webview = path.join(user.storageDir, 'webview');
  return readdirSync(webview)
    .filter((name) => !ENGINE_CACHES.has(name))
    .reduce((total, name) => total + bytesUnder(path.join(webview, name)), 0);
}
