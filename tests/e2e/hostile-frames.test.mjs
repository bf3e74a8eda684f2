// Station pages that turn hostile inside the player's frames: they try to take over the main
// window or flood the user with browser windows. And calls with ids that are not integers.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { recordRelay, relayRecord } from './lib/in-page.mjs';
import { PAGES, SIDEBAR, clickButton, showPage } from './lib/navigation.mjs';
import { saveScreenshot } from './lib/pictures.mjs';
import { isMainUrl } from './lib/player.mjs';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { sleep, waitFor } from './lib/wait.mjs';

const MAIN_URL = 'app://localhost/index.html';

const session = usePlayer('hostile-frames');

/** The main window still shows our document in the main layout, and its bridge answers. */
async function mainWindowIsIntact() {
  const page = session.page;
  assert.equal(page.url(), MAIN_URL);
  const view = await page.evaluate(async () => ({
    sidebar: Boolean(document.querySelector('aside')),
    platform: await window.electronAPI?.isWindowMaximized().then(
      () => 'answered',
      (error) => String(error),
    ),
  }));
  assert.deepEqual(view, { sidebar: true, platform: 'answered' });
}

/** A user's click in the middle of the station frame whose address starts with `path`. */
async function clickInFrame(pathname) {
  const element = await waitFor(() => session.page.$(`iframe[src^="${station.url}${pathname}"]`), {
    what: `the frame ${pathname}`,
  });
  const box = await element.boundingBox();
  await session.page.mouse.click(box.x + box.width / 2, box.y + 100);
}

/** After a row that broke the window, the next row starts from a fresh main document. */
async function restoreMainWindow() {
  await station.control({ embed: 'ok' });
  const intact = await session.page
    .evaluate(() => Boolean(window.electronAPI && document.querySelector('aside')))
    .catch(() => false);
  if (intact && session.page.url() === MAIN_URL) return;
  await session.page.goto(MAIN_URL);
  await waitFor(() => session.page.evaluate(() => Boolean(document.querySelector('aside'))), {
    what: 'the main document again',
  });
}

describe('an embedded station page cannot take over the main window', () => {
  for (const mode of ['top-blank', 'top-missing', 'top-mini']) {
    test(`a frame that sets top.location (${mode})`, async () => {
      try {
        await station.control({ embed: mode });
        await showPage(session.page, 'schedule');
        await waitFor(
          async () =>
            (await station.stats()).recentRequests.some(({ url }) =>
              url.startsWith('/public/velmirana-fm/schedule/embed'),
            ),
          { what: 'the schedule frame to load' },
        );
        await sleep(1500); // the frame's script has run
        await mainWindowIsIntact();
        // A user's click in the frame lets it past the engine's own frame-busting guard.
        await clickInFrame('/public/velmirana-fm/schedule/embed');
        await sleep(1500);
        await saveScreenshot(session.player, mode);
        await mainWindowIsIntact();
      } finally {
        await restoreMainWindow();
      }
      await clickButton(session.page, PAGES.home.menu, { within: SIDEBAR });
    });
  }

  // Behind the frame's sandbox, the host itself keeps the main frame on our document and route.
  for (const target of [
    'about:blank',
    'app://localhost/nope',
    'app://localhost/index.html#/mini',
  ]) {
    test(`the main frame sent to ${target} stays on or comes back to our document`, async () => {
      try {
        await session.page.evaluate((address) => {
          window.location.href = address;
        }, target);
        await sleep(1500);
        await waitFor(() => session.page.evaluate(() => Boolean(document.querySelector('aside'))), {
          what: 'the main layout',
        });
        await mainWindowIsIntact();
      } finally {
        await restoreMainWindow();
      }
    });
  }

  test('a command that the main window relays is not obeyed by the main window', async () => {
    await recordRelay(session.page, { askAsMiniPlayer: false });
    await session.page.evaluate(() => window.electronAPI.sendRadioCommand('togglePlay'));
    await sleep(2000);
    const { states } = await relayRecord(session.page);
    assert.deepEqual(
      states.filter((state) => state.isLoading || state.isPlaying),
      [],
      'the main window started playing on its own command',
    );
  });
});

describe('browser windows open only on a click', () => {
  test('200 popups from the station frame and a frame inside it open nothing; a click opens one', async () => {
    try {
      await station.control({ embed: 'popups' });
      await showPage(session.page, 'schedule');
      await sleep(3000);
      assert.deepEqual(session.user.opened(), []);
      await clickInFrame('/public/velmirana-fm/schedule/embed');
      await waitFor(() => session.user.opened().length > 0, {
        what: 'the clicked popup to open',
      });
      await sleep(1500);
      assert.deepEqual(session.user.opened(), ['https://popup.example/page/click/0']);
      await mainWindowIsIntact();
    } finally {
      await restoreMainWindow();
    }
    await clickButton(session.page, PAGES.home.menu, { within: SIDEBAR });
  });
});

describe('every call is answered once', () => {
  test('ids that are not safe integers get an error answer', async () => {
    const answers = await session.page.evaluate(async () => {
      const host = await window.__host;
      const ids = [1.5, 'seven', null, 2 ** 53, -(2 ** 60)];
      const received = [];
      const onSettled = (id, ok, payload) => {
        if (ids.some((sent) => Object.is(sent, id))) received.push([id, ok, payload]);
      };
      host.settled.connect(onSettled);
      for (const id of ids) host.invoke(id, 'get_platform', '{}');
      await new Promise((resolve) => setTimeout(resolve, 1000));
      host.settled.disconnect(onSettled);
      return received;
    });
    const failure = 'invalid call id: expected a safe integer';
    assert.deepEqual(answers, [
      [1.5, false, failure],
      ['seven', false, failure],
      [null, false, failure],
      [2 ** 53, false, failure],
      [-(2 ** 60), false, failure],
    ]);
    assert.ok(isMainUrl(session.page.url()));
  });
});
