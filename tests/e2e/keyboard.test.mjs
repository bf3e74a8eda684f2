// The window with the keyboard alone: the skip link, the single-key shortcuts and their switch,
// dialogs that give the focus back, and the History list scrolled by keys.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { latestRadioState } from './lib/in-page.mjs';
import { SIDEBAR, findButton, showPage, switchSetting } from './lib/navigation.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

const session = usePlayer('keyboard', { relay: true, pauseAndRewind: false });

/** What has the focus: its visible text or name, and whether it is drawn where it can be seen. */
const focused = (page) =>
  page.evaluate(() => {
    const element = document.activeElement;
    const box = element.getBoundingClientRect();
    const style = getComputedStyle(element);
    return {
      tag: element.tagName.toLowerCase(),
      name: element.getAttribute('aria-label') ?? element.textContent.trim(),
      shown:
        box.width > 1 &&
        box.height > 1 &&
        box.bottom > 0 &&
        box.top < innerHeight &&
        style.visibility !== 'hidden' &&
        style.clip === 'auto',
    };
  });

const volumeText = (page) =>
  page.$eval('input[aria-label="Volume"]', (slider) => slider.getAttribute('aria-valuetext'));

/** Puts the focus nowhere in particular, as after a click on the page's background. */
const focusPageArea = (page) => page.evaluate(() => document.getElementById('content').focus());

describe('shortcuts', () => {
  test('Space plays, K pauses, M mutes and unmutes', async () => {
    const { page } = session;
    await showPage(page, 'home');
    await focusPageArea(page);
    await page.keyboard.press('Space');
    await waitFor(async () => (await latestRadioState(page))?.isPlaying, { what: 'Space to play' });
    await page.keyboard.press('k');
    await waitFor(async () => (await latestRadioState(page))?.isPlaying === false, {
      what: 'K to pause',
    });

    const before = await volumeText(page);
    await page.keyboard.press('m');
    assert.equal(await volumeText(page), 'Volume 0 percent');
    await page.keyboard.press('m');
    assert.equal(await volumeText(page), before);
  });

  test('↑ and ↓ in the player bar move the volume by 5 %', async () => {
    const { page } = session;
    // The focus on the bar's mute button: a control in the bar whose own keys are not arrows.
    await page.focus('section[aria-label="Player"] button[aria-label="Mute"]');
    const percent = async () => Number(/(\d+) percent/.exec(await volumeText(page))[1]);
    // From the middle, so that both steps are whole.
    await page.keyboard.press('ArrowDown');
    const start = await percent();
    await page.keyboard.press('ArrowDown');
    assert.equal(await percent(), Math.max(0, start - 5));
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    assert.equal(await percent(), Math.min(100, start + 5));
  });

  test('none of them works with "Keyboard shortcuts" off; on again, they do', async () => {
    const { page } = session;
    await switchSetting(page, 'Keyboard shortcuts', false);
    await showPage(page, 'home');
    await focusPageArea(page);
    const before = await volumeText(page);
    // A key press is handled before the press returns, so what it changed shows at once.
    await page.keyboard.press('m');
    assert.equal(await volumeText(page), before);
    await page.focus('section[aria-label="Player"] button[aria-label="Mute"]');
    await page.keyboard.press('ArrowUp');
    assert.equal(await volumeText(page), before);

    await switchSetting(page, 'Keyboard shortcuts', true);
    await showPage(page, 'home');
    await focusPageArea(page);
    await page.keyboard.press('m');
    assert.equal(await volumeText(page), 'Volume 0 percent');
    await page.keyboard.press('m');
  });
});

test('Escape closes the sleep-timer dialog and gives the focus back to its button', async () => {
  const { page } = session;
  const opener = await findButton(page, 'Sleep Timer', { within: SIDEBAR, prefix: true });
  await opener.focus();
  await page.keyboard.press('Enter');
  await waitFor(() => page.$('[role="dialog"]'), { what: 'the sleep-timer dialog' });
  assert.equal((await focused(page)).name, 'Sleep Timer');
  // Tab stays inside the open dialog.
  for (let press = 0; press < 12; press += 1) await page.keyboard.press('Tab');
  assert.equal(
    await page.evaluate(() => Boolean(document.activeElement.closest('[role="dialog"]'))),
    true,
  );

  await page.keyboard.press('Escape');
  await waitFor(async () => !(await page.$('[role="dialog"]')), { what: 'the dialog to close' });
  assert.equal(
    await page.evaluate(() => document.activeElement.textContent.trim().startsWith('Sleep Timer')),
    true,
  );
});

test('the History list is a stop of the Tab order and scrolls by keys', async () => {
  const { page } = session;
  await showPage(page, 'history');
  const list = await waitFor(() => page.$('ol[aria-label="Played on air"]'), {
    what: 'the list of songs played on air',
  });
  await waitFor(() => list.evaluate((ol) => ol.scrollHeight > ol.clientHeight + 100), {
    what: 'the list to be longer than its window',
  });
  assert.equal(await list.evaluate((ol) => ol.tabIndex), 0);
  await list.focus();
  await page.keyboard.press('End');
  await waitFor(() => list.evaluate((ol) => ol.scrollTop > 0), { what: 'End to scroll the list' });
  await page.keyboard.press('Home');
  await waitFor(() => list.evaluate((ol) => ol.scrollTop === 0), {
    what: 'Home to scroll it back',
  });
});

// Last: it reloads the document, which ends the relay record the rows above read.
describe('Tab order', () => {
  test('"Skip to content" comes first, shows itself, and leads to "Play Live" in three presses', async () => {
    const { page } = session;
    // A fresh document: the Tab order starts from its beginning, not from the last press.
    await page.reload();
    await waitFor(() => page.$('aside nav'), { what: 'the reloaded window' });

    await page.keyboard.press('Tab');
    assert.deepEqual(await focused(page), { tag: 'a', name: 'Skip to content', shown: true });
    await page.keyboard.press('Enter');
    assert.equal((await focused(page)).tag, 'main');
    await page.keyboard.press('Tab');
    assert.deepEqual(await focused(page), { tag: 'button', name: 'Play Live', shown: true });
  });
});
