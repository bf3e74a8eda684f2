import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, test } from 'node:test';
import {
  clickPlayButton,
  latestRadioState,
  recordRelay,
  relayRecord,
  twoFrames,
} from './lib/in-page.mjs';
import { documentSettled } from './lib/pictures.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';
import { pixelAt, screenshotScreen, windowGeometry } from './lib/x11.mjs';

// Long enough for the spectrum to fill; the theme's colour fade is waited for on its own.
// The title bar's colour over the main background, as the screen shows it: the bar lies above
// the film grain, so its empty middle is one flat colour.
const blend = (top, alpha, below) =>
  top.map((c, i) => Math.round(alpha * c + (1 - alpha) * below[i]));

const THEMES = [
  {
    theme: 'light',
    how: 'stored in "velmirana_theme" and the document reloaded',
    apply: async (player) => {
      await player.main.evaluate(() => localStorage.setItem('velmirana_theme', 'light'));
      await player.main.reload();
      await waitFor(() => player.main.evaluate(() => Boolean(window.electronAPI)), {
        what: 'the reloaded main document',
      });
    },
    background: 'rgb(250, 247, 244)',
    titleBar: 'rgba(245, 240, 235, 0.9)',
    titleBarOnScreen: blend([245, 240, 235], 0.9, [250, 247, 244]),
    grain: false,
  },
  {
    theme: 'dark',
    how: 'chosen with the sidebar’s theme switch while playing',
    apply: async (player) => {
      const [toggle] = await player.main.$x('//aside//button[normalize-space(.)="Light"]');
      assert.ok(toggle, 'no theme switch reading "Light" in the sidebar');
      await toggle.click();
    },
    background: 'rgb(14, 10, 20)',
    titleBar: 'rgba(10, 6, 16, 0.8)',
    titleBarOnScreen: blend([10, 6, 16], 0.8, [14, 10, 20]),
    grain: true,
  },
];

const session = usePlayer('look', { mainWindow: true });

async function ensurePlaying() {
  if ((await session.page.evaluate(() => window.__e2eRelay)) == null) {
    await recordRelay(session.page);
  }
  const state = await latestRadioState(session.page);
  if (!state?.isPlaying) await clickPlayButton(session.page);
  await waitFor(
    async () => {
      const { lastFrame, states } = await relayRecord(session.page);
      const latest = states.at(-1);
      return latest?.isPlaying && latest.nowPlaying?.title && lastFrame?.some((value) => value > 0);
    },
    { what: 'playing, with a now-playing title and a spectrum', timeoutMs: 20_000 },
  );
}

function renderedTheme(page) {
  return page.evaluate(() => {
    const root = document.documentElement;
    const grain = document.querySelector('.grain-overlay');
    return {
      classes: ['theme-dark', 'theme-light'].filter((name) => root.classList.contains(name)),
      background: getComputedStyle(document.body).backgroundColor,
      titleBar: getComputedStyle(document.querySelector('.drag-region')).backgroundColor,
      grain: Boolean(grain && getComputedStyle(grain).backgroundImage.includes('svg')),
    };
  });
}

describe('the main window in both themes, playing', () => {
  for (const { theme, how, apply, background, titleBar, titleBarOnScreen, grain } of THEMES) {
    test(`${theme}, ${how}`, async () => {
      await apply(session.player);
      await ensurePlaying();
      // The theme's transitions begin with the next frames; then they are waited out.
      await twoFrames(session.page);
      await documentSettled(session.page);
      const picture = path.join(process.env.E2E_ARTIFACTS_DIR, `look-${theme}-playing.png`);
      await screenshotScreen(picture);

      assert.deepEqual(await renderedTheme(session.page), {
        classes: [`theme-${theme}`],
        background,
        titleBar,
        grain,
      });
      assert.equal(
        await session.page.evaluate(() => localStorage.getItem('velmirana_theme')),
        theme,
      );
      const { x, y } = await windowGeometry(session.mainWindow);
      const onScreen = await pixelAt(picture, x + 640, y + 18);
      assert.ok(
        onScreen.every((channel, i) => Math.abs(channel - titleBarOnScreen[i]) <= 2),
        `the title bar shows rgb(${onScreen}), expected about rgb(${titleBarOnScreen})`,
      );
    });
  }
});
