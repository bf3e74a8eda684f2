import assert from 'node:assert/strict';
import { test } from 'node:test';
import { relayRecord } from './lib/in-page.mjs';
import { savePagePicture } from './lib/pictures.mjs';
import { STATION_URL } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

// Longer than one turn of the carousel (5 s), so that a change of slide falls inside.
const CAROUSEL_WATCH_MS = 6500;
const DECORATIONS = ['pulse', 'wave', 'marquee-scroll'];

let devtools;
const session = usePlayer('reduced-motion', {
  play: true,
  afterLaunch: async ({ page }) => {
    devtools = await page.target().createCDPSession();
    await waitFor(async () => (await relayRecord(page)).lastFrame?.some((value) => value > 0), {
      what: 'a spectrum with sound in it',
      timeoutMs: 20_000,
    });
  },
});

const emulateReducedMotion = (value) =>
  devtools.send('Emulation.setEmulatedMedia', {
    features: [{ name: 'prefers-reduced-motion', value }],
  });

/** The names of the style-sheet animations running in the document now. */
const runningAnimations = () =>
  session.page.evaluate(() =>
    document
      .getAnimations()
      .filter((animation) => animation.playState === 'running' && animation.animationName)
      .map((animation) => animation.animationName),
  );

/** Whether any carousel slide changed with a transition while it was watched. */
function watchSlideTransitions(durationMs) {
  return session.page.evaluate(async (ms) => {
    const seen = new Set();
    const shown = new Set();
    const deadline = performance.now() + ms;
    while (performance.now() < deadline) {
      for (const animation of document.getAnimations()) {
        if (animation.transitionProperty && animation.effect?.target?.matches('[role="group"]')) {
          seen.add(animation.transitionProperty);
        }
      }
      const visible = document.querySelector('[role="group"][aria-hidden="false"]');
      if (visible) shown.add(visible.getAttribute('aria-label'));
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return { transitions: [...seen], slidesShown: shown.size };
  }, durationMs);
}

/** Two spectrum frames from the relay, a quarter of a second of frames apart (at 60 a second). */
async function twoSpectrumFrames() {
  const { lastFrame: first, frames } = await relayRecord(session.page);
  const later = await waitFor(
    async () => {
      const record = await relayRecord(session.page);
      return record.frames >= frames + 15 && record.lastFrame;
    },
    { what: '15 more spectrum frames' },
  );
  return [first, later];
}

async function activeNoticesText() {
  const promotions = await (await fetch(`${STATION_URL}/promotion/ads.json`)).json();
  return promotions.notices
    .filter((notice) => notice.active)
    .map((notice) => notice.text)
    .join('   •   ');
}

/** The notices line as it is drawn: its visible text, whether it moves, whether it is cut off. */
function noticesLine() {
  return session.page.$eval('.marquee-text', (line) => {
    const band = line.closest('.marquee-container');
    const lineBox = line.getBoundingClientRect();
    const bandBox = band.getBoundingClientRect();
    return {
      shownText: line.innerText.replace(/\s+/g, ' ').trim(),
      moving: getComputedStyle(line).animationName !== 'none',
      cutOff: lineBox.right > bandBox.right + 0.5 || lineBox.bottom > bandBox.bottom + 0.5,
    };
  });
}

test('without a preference for less motion the decorations move', async () => {
  await emulateReducedMotion('no-preference');
  await waitFor(async () => (await noticesLine()).moving, { what: 'the notices line to scroll' });
  const running = new Set(await runningAnimations());
  assert.deepEqual(
    DECORATIONS.filter((name) => !running.has(name)),
    [],
    `running: ${[...running]}`,
  );
  const { transitions, slidesShown } = await watchSlideTransitions(CAROUSEL_WATCH_MS);
  assert.ok(slidesShown > 1, 'the carousel did not turn while it was watched');
  assert.ok(transitions.length > 0, 'the carousel turned without a cross-fade');
});

test('with reduced motion asked for, the decorations stand still and the spectrum plays on', async () => {
  await emulateReducedMotion('reduce');
  await waitFor(async () => !(await noticesLine()).moving, {
    what: 'the notices line to stand still',
  });
  await savePagePicture(session.player, 'reduced-motion');

  assert.deepEqual(await runningAnimations(), []);

  const notices = await activeNoticesText();
  const line = await noticesLine();
  assert.equal(line.shownText, notices.replace(/\s+/g, ' '));
  assert.equal(line.cutOff, false, 'the notices line is cut off');

  const { transitions, slidesShown } = await watchSlideTransitions(CAROUSEL_WATCH_MS);
  assert.ok(slidesShown > 1, 'the carousel did not turn while it was watched');
  assert.deepEqual(transitions, [], 'the carousel still cross-fades');

  const [before, later] = await twoSpectrumFrames();
  assert.ok(
    later.some((value) => value > 0),
    'the spectrum went quiet',
  );
  assert.notDeepEqual(later, before, 'the spectrum stopped following the sound');
});
