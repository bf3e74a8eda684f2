// The states in which the player is measured, how it is brought into each, and the bare page
// that each is compared with.
import { clickPlayButton } from '../../tests/e2e/lib/in-page.mjs';
import { waitForPage } from '../../tests/e2e/lib/player.mjs';
import { testProfile } from '../../tests/e2e/lib/test-profile.mjs';
import { switchPauseAndRewind } from '../../tests/e2e/lib/time-shift.mjs';
import { waitFor } from '../../tests/e2e/lib/wait.mjs';
import { APP_ORIGIN, connect, firstContentfulPaint } from './programs.mjs';

/** The local station's stream, which every player and bare page here plays. */
export const STREAM = testProfile.builtIn['stream.primary'];

export const ROUTES = {
  line: 'blank.html',
  canvas: `audio-canvas.html?stream=${encodeURIComponent(STREAM)}`,
  audio: `audio.html?stream=${encodeURIComponent(STREAM)}`,
};

export const STATES = [
  {
    key: 'idle',
    figure: 'idle, main window shown',
    route: ROUTES.line,
    is: 'bare window, one-line page',
  },
  {
    key: 'playing',
    figure: 'playing, main window shown',
    route: ROUTES.canvas,
    is: 'bare page playing, one 128-bar canvas',
  },
  {
    key: 'hidden',
    figure: 'playing, hidden in the tray',
    route: ROUTES.audio,
    is: 'bare page playing, no canvas',
  },
  {
    key: 'mini',
    figure: 'playing, mini player open',
    route: ROUTES.canvas,
    is: 'bare page playing, one 128-bar canvas',
  },
];

export const stateNamed = (key) => STATES.find((state) => state.key === key);

export const isMiniUrl = (url) =>
  url.startsWith(APP_ORIGIN) && new URL(url).hash.startsWith('#/mini');

export const PLAYING_IN_BAR = '.player-bar-bg button[aria-label="Pause"]';

/** The bench's option that plays with "Pause and rewind" on (the player's default) or off. */
export const pauseAndRewindOption = { type: 'string', default: 'on' };

export const reducedMotionOption = { type: 'boolean', default: false };

/** Every program started from now on runs as for a user who asked the system for less motion. */
export function askForReducedMotion() {
  const flag = '--force-prefers-reduced-motion';
  const flags = process.env.QTWEBENGINE_CHROMIUM_FLAGS ?? '';
  // The benchmarks run again inside their own session, which inherits what was set here.
  if (!flags.split(/\s+/).includes(flag)) {
    process.env.QTWEBENGINE_CHROMIUM_FLAGS = `${flags} ${flag}`.trim();
  }
}

export function pauseAndRewindIsOn(value) {
  if (value !== 'on' && value !== 'off') {
    console.error(`bench: --pause-and-rewind is on or off, not "${value}"`);
    process.exit(2);
  }
  return value === 'on';
}

/**
 * Brings a started player into `state` the way a user would, through its own controls; with
 * `pauseAndRewind` false, it first turns that switch off in Settings.
 */
export async function preparePlayer(run, state, { pauseAndRewind = true } = {}) {
  await waitFor(() => run.page.evaluate(() => Boolean(window.electronAPI)), {
    what: 'window.electronAPI in the main window',
  });
  await firstContentfulPaint(run.page);
  if (state.key === 'idle') return;
  if (!pauseAndRewind) await switchPauseAndRewind(run.page, false);
  await clickPlayButton(run.page);
  await waitFor(() => run.page.$(PLAYING_IN_BAR), {
    what: 'the player bar to show that the stream plays',
    timeoutMs: 30_000,
  });
  if (state.key === 'hidden') {
    // The window's own close control: the window hides and the player lives on in the tray.
    await run.page.evaluate(() => window.electronAPI.closeWindow());
  }
  if (state.key === 'mini') {
    await run.page.evaluate(() => window.electronAPI.openMiniPlayer());
    run.mini = await waitForPage(run.browser, isMiniUrl, 'the mini window document');
    await waitFor(() => run.mini.$('button[aria-label="Pause"]'), {
      what: 'the mini window to show that the stream plays',
      timeoutMs: 15_000,
    });
  }
  if (state.key === 'hidden' || state.key === 'mini') {
    await waitFor(() => run.page.evaluate(() => document.visibilityState === 'hidden'), {
      what: 'the main window to be hidden',
    });
  }
}

/** Reconnects after a measurement and checks that the player is still in `state`. */
export async function checkPlayer(run, state) {
  await connect(run);
  if (state.key === 'idle') return;
  if (!(await run.page.$(PLAYING_IN_BAR))) {
    throw new Error(`the player stopped playing during the ${state.key} window`);
  }
  if (state.key === 'mini') {
    run.mini = await waitForPage(run.browser, isMiniUrl, 'the mini window document');
  }
}

/** Waits until a started baseline page shows and, for the audio pages, plays. */
export async function prepareBaseline(run, state) {
  if (state.route === ROUTES.line) {
    await firstContentfulPaint(run.page);
    return;
  }
  await waitFor(() => run.page.evaluate(() => window.benchState?.playing), {
    what: 'the bare page to play the stream',
    timeoutMs: 30_000,
  });
}
