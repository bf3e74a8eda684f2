// Pictures of the player for the artefacts, taken once what they show has come to rest: a page
// caught mid-fade shows the previous page's highlight and empty artwork boxes.
import path from 'node:path';
import { waitFor, withTimeout } from './wait.mjs';
import { screenshotScreen } from './x11.mjs';

/**
 * Waits until every frame of the document is at rest: each picture in view has loaded (or
 * failed), and no transition or animation that ends is running. Endless ones (the ticker, the
 * pulsing live dots, spinners) are decoration and never end, so they do not count.
 */
export function documentSettled(page, { timeoutMs = 10_000 } = {}) {
  return waitFor(
    async () => {
      const busy = await withTimeout(
        Promise.all(page.frames().map((frame) => frame.evaluate(busyInDocument))),
        2000,
        'the document to answer',
      );
      if (busy.flat().length) throw new Error(busy.flat().join('; '));
      return true;
    },
    { what: 'the document to settle', timeoutMs },
  );
}

// Runs in the document: what still changes there, as short descriptions (none when at rest).
async function busyInDocument() {
  // A frame, or a moment for a document that draws none (a hidden window).
  const nextFrame = () =>
    new Promise((resolve) => {
      requestAnimationFrame(resolve);
      setTimeout(resolve, 200);
    });
  const describe = (element) =>
    `${element.tagName.toLowerCase()}${element.id ? `#${element.id}` : ''}.${[...element.classList].slice(0, 3).join('.')}`;
  // The observer's first report says which pictures are in view, clipped by their scrolling
  // boxes the way lazy loading sees them.
  const picturesInView = () =>
    new Promise((resolve) => {
      const images = [...document.images];
      if (!images.length) return resolve([]);
      const observer = new IntersectionObserver((entries) => {
        observer.disconnect();
        resolve(entries.filter((entry) => entry.isIntersecting).map((entry) => entry.target));
      });
      for (const image of images) observer.observe(image);
      setTimeout(() => {
        observer.disconnect();
        resolve(images);
      }, 500);
    });
  const loading = async () =>
    (await picturesInView())
      .filter((image) => !image.complete)
      .map((image) => `loading ${image.currentSrc || image.src}`);
  const moving = () =>
    document
      .getAnimations()
      .filter(
        (animation) =>
          animation.playState === 'running' &&
          animation.effect?.getComputedTiming().endTime !== Infinity,
      )
      .map(
        (animation) =>
          `${animation.transitionProperty ?? animation.animationName ?? 'an animation'} on ${describe(animation.effect.target)}`,
      );

  const before = await loading();
  if (before.length) return before;
  // A picture that has just loaded may start its fade in the frame after.
  await nextFrame();
  await nextFrame();
  return [...(await loading()), ...moving()];
}

/**
 * A picture of the main window's document as the webview draws it, into the artefacts (the
 * screen lags a frame or more behind a page change), with the sidebar scrolled back to its top.
 */
export async function savePagePicture(player, name) {
  const page = player.main;
  await page.evaluate(() => document.querySelector('aside')?.scrollTo(0, 0));
  await documentSettled(page);
  const file = path.join(process.env.E2E_ARTIFACTS_DIR, `${player.label}-${name}.png`);
  await page.screenshot({ path: file });
}

/**
 * A picture of the screen, for reading a step or a failure afterwards (the player's output is
 * already in its log). The screen rather than the page: it also shows frames, the panel and
 * hidden windows. The main window's document gets a short while to settle, as a failing test
 * may leave it busy or gone.
 */
export async function saveScreenshot(player, step) {
  if (player.main && !player.main.isClosed()) {
    await documentSettled(player.main, { timeoutMs: 3000 }).catch(() => {});
  }
  await saveScreenPicture(`${player.label}-${step}.png`);
}

/** A picture of the whole screen into the artefacts as `name`; never fails the test. */
export async function saveScreenPicture(name) {
  await screenshotScreen(path.join(process.env.E2E_ARTIFACTS_DIR, name)).catch(() => {});
}
