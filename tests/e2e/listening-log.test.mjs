// The listening log: what the player played for 30 s is kept by the host, across restarts and
// "Clear Cache", and shown, searched and cleared on the History page's "Heard here" tab.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { callHost, latestRadioState } from './lib/in-page.mjs';
import { clickButton, PAGE_AREA, showPage } from './lib/navigation.mjs';
import { movePageClock } from './lib/page-clock.mjs';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

const session = usePlayer('listening-log', { play: true });

const loggedTitles = async (page) => {
  const answer = await callHost(page, 'listening_log_page', { before: '', limit: '500' });
  assert.ok(answer.ok, `listing the log failed: ${answer.payload}`);
  return answer.payload.entries.map((item) => item.title);
};

/** Puts the song on air and has the player learn of it now rather than at its next poll. */
async function onAir(page, title) {
  await station.control({ song: { title, artist: 'Ven. Test' } });
  await clickButton(page, 'Refresh', { within: PAGE_AREA });
  await waitFor(async () => (await latestRadioState(page))?.nowPlaying?.title === title, {
    what: `the player to show "${title}" on air`,
    timeoutMs: 20_000,
  });
}

const heardHereRows = (page) =>
  page.$$eval('[aria-label="Heard here"] li p:first-child', (titles) =>
    titles.map((title) => title.textContent),
  );

async function openHeardHere(page) {
  await showPage(page, 'history');
  await clickButton(page, 'Heard here', { within: PAGE_AREA });
}

test('a song played 30 s is logged, one played 10 s before it is not', async () => {
  const page = session.page;
  await showPage(page, 'history');
  await onAir(page, 'Short talk');
  await movePageClock(page, 10_000);
  await onAir(page, 'Long talk');
  await movePageClock(page, 30_000);
  // Logging the second song means the first one's turn ended unlogged before it.
  const titles = await waitFor(
    async () => {
      const logged = await loggedTitles(page);
      return logged.includes('Long talk') && logged;
    },
    { what: '"Long talk" in the listening log', timeoutMs: 20_000 },
  );
  assert.deepEqual(titles, ['Long talk']);
});

test('the log survives a restart and "Clear Cache"', async () => {
  await session.restart('listening-log-restarted');
  const page = session.page;
  await showPage(page, 'settings');
  await clickButton(page, 'Clear', { within: PAGE_AREA });
  await openHeardHere(page);
  await waitFor(async () => (await heardHereRows(page)).includes('Long talk'), {
    what: '"Long talk" on the "Heard here" tab',
    timeoutMs: 20_000,
  });
});

test('the search narrows the rows to title or artist', async () => {
  const page = session.page;
  await openHeardHere(page);
  const search = await page.waitForSelector('input[aria-label="Search title or artist"]');
  await search.type('nothing like this');
  await page.waitForFunction(() =>
    document.querySelector('main').textContent.includes('Nothing heard here matches the search.'),
  );
  await search.click({ clickCount: 3 });
  await search.type('ven. TEST');
  await waitFor(async () => (await heardHereRows(page)).join() === 'Long talk', {
    what: 'the row found by its artist',
  });
});

test('"Clear listening log" asks first, and only "Clear" empties the log', async () => {
  const page = session.page;
  await openHeardHere(page);
  await clickButton(page, 'Clear listening log', { within: PAGE_AREA });
  await clickButton(page, 'Cancel', { within: '//*[@role="alertdialog"]' });
  assert.deepEqual(await loggedTitles(page), ['Long talk']);

  await clickButton(page, 'Clear listening log', { within: PAGE_AREA });
  await clickButton(page, 'Clear', { within: '//*[@role="alertdialog"]' });
  await page.waitForFunction(() =>
    document.querySelector('main').textContent.includes('appear here'),
  );
  assert.deepEqual(await loggedTitles(page), []);
});
