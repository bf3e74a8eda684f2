// The pair of windows (main and mini player) as the window system and the webview see them.
import { isMainUrl, pagesMatching, waitForPage } from './player.mjs';
import { waitFor } from './wait.mjs';
import { windowGeometry, windowsOfProcess, xdotool } from './x11.mjs';

export const MINI_TITLE = 'Velmirana FM — Mini Player';

export function isMiniUrl(url) {
  return (
    url.split('#')[0] === 'app://localhost/index.html' && new URL(url).hash.startsWith('#/mini')
  );
}

/** The viewable mini-player windows of the player (a closed one is destroyed or unmapped). */
export function miniWindows(player) {
  return windowsOfProcess(player.pid, { visibleOnly: true, name: 'Mini Player$' });
}

/**
 * The state of the pair: S1 main shown, no mini; S2 main hidden, no mini; S3 main hidden, mini
 * open; S4 main shown, mini open. Anything else (two mini windows, a mini window without its
 * document, a second main document) is described in words, so that a failure says what is wrong.
 */
export async function pairState(player, mainWindow) {
  // Both titles in one look-up: "… — The Voice of Stillness" and "… — Mini Player".
  const shown = await windowsOfProcess(player.pid, {
    visibleOnly: true,
    name: 'The Voice of Stillness$|Mini Player$',
  });
  const mainShown = shown.includes(mainWindow);
  const minis = shown.length - (mainShown ? 1 : 0);
  const miniDocuments = pagesMatching(player.browser, isMiniUrl).length;
  const mainDocuments = pagesMatching(player.browser, isMainUrl).length;
  if (minis > 1 || minis !== miniDocuments || mainDocuments !== 1) {
    return `main ${mainShown ? 'shown' : 'hidden'}, ${minis} mini windows, ${miniDocuments} mini documents, ${mainDocuments} main documents`;
  }
  if (minis === 0) return mainShown ? 'S1' : 'S2';
  return mainShown ? 'S4' : 'S3';
}

/** Waits until the pair is in `state` and resolves with it; on timeout the error names the last state. */
export function waitForPairState(player, mainWindow, state, timeoutMs = 10_000) {
  return waitFor(async () => (await pairState(player, mainWindow)) === state && state, {
    what: `the windows to reach ${state}`,
    timeoutMs,
  }).catch(async (error) => {
    error.message += ` — now ${await pairState(player, mainWindow)}`;
    throw error;
  });
}

export function waitForMiniPage(player) {
  return waitForPage(player.browser, isMiniUrl, 'the mini player document');
}

/**
 * Clicks the element `selector` of `page` with the X pointer, at its centre on the screen: the
 * way to press a button that closes its own window, where a click sent over DevTools would lose
 * its page half-way.
 */
export async function clickWithPointer(page, window, selector) {
  const element = await waitFor(() => page.$(selector), { what: `${selector} in ${page.url()}` });
  const box = await element.boundingBox();
  const { x, y } = await windowGeometry(window);
  await xdotool(
    'mousemove',
    Math.round(x + box.x + box.width / 2),
    Math.round(y + box.y + box.height / 2),
    'click',
    1,
  );
}
