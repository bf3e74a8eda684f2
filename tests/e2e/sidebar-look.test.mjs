// The sidebar's spacing and scroll bar at the default window size, in both themes.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { documentSettled, saveScreenPicture } from './lib/pictures.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

const session = usePlayer('sidebar-look', {
  mainWindow: true,
  afterLaunch: ({ page }) => waitFor(() => page.$('aside nav'), { what: 'the sidebar' }),
});

/** Vertical distances in the sidebar, in CSS pixels, measured from the laid-out boxes. */
function measureSidebar(page) {
  return page.evaluate(() => {
    const aside = document.querySelector('aside');
    const box = (element) => element.getBoundingClientRect();
    const label = (text) => [...aside.querySelectorAll('p')].find((p) => p.textContent === text);
    const button = (text) =>
      [...aside.querySelectorAll('button')].find((b) => b.textContent.trim() === text);
    const dividers = [...aside.querySelectorAll('div.h-px')];
    const gapAbove = (element) => box(element).top - box(element.previousElementSibling).bottom;
    const gapBelow = (element) => box(element.nextElementSibling).top - box(element).bottom;
    return {
      menuLabelToEntry: box(button('Now Playing')).top - box(label('Menu')).bottom,
      controlsLabelToEntry: box(button('Sleep Timer')).top - box(label('Controls')).bottom,
      aroundMenuDivider: [gapAbove(dividers[0]), gapBelow(dividers[0])],
      aroundControlsDivider: [gapAbove(dividers[1]), gapBelow(dividers[1])],
      underLinksDivider: gapBelow(dividers[2]),
      socialsLabelToLink: box(button('Website')).top - box(label('Socials')).bottom,
      scrolls: aside.scrollHeight > aside.clientHeight,
      scrollBarWidth: aside.offsetWidth - aside.clientWidth - 1, // less the 1 px right border
    };
  });
}

describe('the sidebar at 1280 × 800', () => {
  test('has the spacing of its design', async () => {
    const measured = await measureSidebar(session.page);
    assert.deepEqual(
      {
        menuLabelToEntry: measured.menuLabelToEntry,
        controlsLabelToEntry: measured.controlsLabelToEntry,
        aroundMenuDivider: measured.aroundMenuDivider,
        aroundControlsDivider: measured.aroundControlsDivider,
        underLinksDivider: measured.underLinksDivider,
        socialsLabelToLink: measured.socialsLabelToLink,
      },
      {
        menuLabelToEntry: 8,
        controlsLabelToEntry: 8,
        aroundMenuDivider: [12, 12],
        aroundControlsDivider: [12, 12],
        underLinksDivider: 12,
        socialsLabelToLink: 8,
      },
    );
  });

  for (const theme of ['dark', 'light']) {
    test(`shows a thin scroll bar when the column is taller than the window (${theme})`, async () => {
      await session.page.evaluate((chosen) => {
        localStorage.setItem('velmirana_theme', chosen);
      }, theme);
      await session.page.reload();
      await waitFor(() => session.page.$('aside nav'), { what: 'the reloaded sidebar' });
      // The column's height depends on its fonts and pictures.
      await session.page.evaluate(() => document.fonts.ready.then(() => true));
      await documentSettled(session.page);
      const { scrolls, scrollBarWidth } = await measureSidebar(session.page);
      assert.deepEqual({ scrolls, scrollBarWidth }, { scrolls: true, scrollBarWidth: 6 });
      await documentSettled(session.page);
      await saveScreenPicture(`sidebar-look-${theme}.png`);
    });
  }
});
