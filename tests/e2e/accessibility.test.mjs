// axe-core inside the real windows: every page, both themes, the dialogs and the mini player.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { axeViolations } from './lib/axe.mjs';
import { SIDEBAR, clickButton, showPage } from './lib/navigation.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';
import { pagesMatching } from './lib/player.mjs';
import { isMiniUrl, waitForMiniPage } from './lib/windows.mjs';

const session = usePlayer('accessibility', { stationModes: { update: 'available' } });

/** Chooses the theme with the sidebar's switch and waits until its colour fade has ended. */
async function useTheme(page, theme) {
  const shown = await page.evaluate(() => localStorage.getItem('velmirana_theme') ?? 'dark');
  if (shown !== theme)
    await clickButton(page, shown === 'dark' ? 'Dark' : 'Light', { within: SIDEBAR });
  await waitFor(
    () =>
      page.evaluate(
        () =>
          !document
            .getAnimations()
            .some((animation) => animation.constructor.name === 'CSSTransition'),
      ),
    { what: `the ${theme} theme's colours to settle` },
  );
}

/** Waits until no animation that comes to an end is running, such as a dialog's fade-in. */
async function untilStill(page, what) {
  await waitFor(
    () =>
      page.evaluate(
        () =>
          !document
            .getAnimations()
            .some(
              (animation) =>
                animation.playState === 'running' &&
                animation.effect?.getComputedTiming().endTime !== Infinity,
            ),
      ),
    { what },
  );
}

/** Closes whatever dialog is open (the update dialog opens by itself on the Settings page). */
async function closeDialogs(page) {
  if (!(await page.$('[role="dialog"]'))) return;
  await page.keyboard.press('Escape');
  await waitFor(async () => !(await page.$('[role="dialog"]')), { what: 'the dialog to close' });
}

const assertClean = async (page, where) =>
  assert.deepEqual(await axeViolations(page), [], `axe-core found violations ${where}`);

for (const theme of ['dark', 'light']) {
  describe(`${theme} theme`, () => {
    for (const id of ['home', 'schedule', 'history', 'settings']) {
      test(`the ${id} page has no violations`, async () => {
        const { page } = session;
        await closeDialogs(page);
        await useTheme(page, theme);
        await showPage(page, id);
        await closeDialogs(page);
        await assertClean(page, `on the ${id} page`);
      });
    }

    // Each dialog opens as a listener opens it: the update dialog with the settings page shown anew.
    const dialogs = [
      {
        name: 'update',
        open: (page) => showPage(page, 'settings'),
      },
      {
        name: 'sleep-timer',
        open: (page) => clickButton(page, 'Sleep Timer', { within: SIDEBAR }),
      },
      {
        name: 'alarm',
        open: (page) => clickButton(page, 'Alarm', { within: SIDEBAR, prefix: true }),
      },
    ];
    for (const { name, open } of dialogs) {
      test(`the ${name} dialog has no violations`, async () => {
        const { page } = session;
        await closeDialogs(page);
        await useTheme(page, theme);
        await showPage(page, 'home');
        await open(page);
        await waitFor(() => page.$('[role="dialog"]'), { what: `the ${name} dialog` });
        // Read in the middle of its fade-in, a dialog's text is still pale on the page behind.
        await untilStill(page, `the ${name} dialog's fade-in to end`);
        try {
          await assertClean(page, `with the ${name} dialog open`);
        } finally {
          await closeDialogs(page);
        }
      });
    }

    test('the mini player has no violations', async () => {
      const { page, player } = session;
      await closeDialogs(page);
      await useTheme(page, theme);
      await page.evaluate(() => window.electronAPI.openMiniPlayer());
      try {
        const mini = await waitForMiniPage(player);
        await waitFor(() => mini.$('button'), { what: 'the mini player’s controls' });
        await assertClean(mini, 'in the mini player');
        const smallTargets = await mini.$$eval('button', (buttons) =>
          buttons
            .map((button) => ({
              name: button.getAttribute('aria-label'),
              box: button.getBoundingClientRect(),
            }))
            .filter(({ box }) => box.width < 24 || box.height < 24)
            .map(({ name, box }) => `${name}: ${box.width} × ${box.height}`),
        );
        assert.deepEqual(smallTargets, [], 'pointer targets under 24 × 24 px');
      } finally {
        // The main window comes back as the mini player goes: the next row reads it.
        await page.evaluate(() => window.electronAPI.closeMiniPlayer());
        await waitFor(() => pagesMatching(player.browser, isMiniUrl).length === 0, {
          what: 'the mini player to close',
        });
      }
    });
  });
}
