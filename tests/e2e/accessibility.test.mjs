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

    test('the update dialog has no violations', async () => {
      const { page } = session;
      await closeDialogs(page);
      await useTheme(page, theme);
      await showPage(page, 'home');
      await showPage(page, 'settings');
      await waitFor(() => page.$('[role="dialog"]'), { what: 'the update dialog' });
      try {
        await assertClean(page, 'with the update dialog open');
      } finally {
        await closeDialogs(page);
      }
    });

    test('the sleep-timer dialog has no violations', async () => {
      const { page } = session;
      await closeDialogs(page);
      await useTheme(page, theme);
      await showPage(page, 'home');
      await clickButton(page, 'Sleep Timer', { within: SIDEBAR });
      await waitFor(() => page.$('[role="dialog"]'), { what: 'the sleep-timer dialog' });
      try {
        await assertClean(page, 'with the sleep-timer dialog open');
      } finally {
        await closeDialogs(page);
      }
    });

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
