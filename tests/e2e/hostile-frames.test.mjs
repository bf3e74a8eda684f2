// Station pages that turn hostile inside the player's frames: they try to take over the main
// window or flood the user with browser windows. And calls with ids that are not integers.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { callHost, radioStateCount, radioStatesAfter, recordRelay } from './lib/in-page.mjs';
import { PAGES, SIDEBAR, clickButton, showPage } from './lib/navigation.mjs';
import { saveScreenshot } from './lib/pictures.mjs';
import { isMainUrl } from './lib/player.mjs';
import { waitForFrameReport } from './lib/station-frames.mjs';
import { station } from './lib/station.mjs';
import { testProfile } from './lib/test-profile.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

const MAIN_URL = 'app://localhost/index.html';
const SCHEDULE_FRAME = '/public/velmirana-fm/schedule/embed';
const WEBSITE = testProfile.builtIn['social.website'];

const session = usePlayer('hostile-frames');

/**
 * The main window shows our document in the main layout, and its bridge answers: waited for,
 * since the host may be bringing the main frame back to our document.
 */
async function mainWindowIsIntact() {
  const page = session.page;
  const intact = { url: MAIN_URL, sidebar: true, platform: 'answered' };
  const view = async () => ({
    url: page.url(),
    ...(await page.evaluate(async () => ({
      sidebar: Boolean(document.querySelector('aside')),
      platform: await window.electronAPI?.isWindowMaximized().then(
        () => 'answered',
        (error) => String(error),
      ),
    }))),
  });
  await waitFor(
    async () => {
      const seen = await view();
      assert.deepEqual(seen, intact);
      return true;
    },
    { what: 'the main window to show our document, its layout and its bridge' },
  );
}

/** A report of the station frame in `mode`: `event` happened `on` load or on a click. */
const frameTried = (mode, event, on) =>
  waitForFrameReport(
    mode,
    (report) => report.event === event && (on === undefined || report.on === on),
    `the ${mode} frame to report "${event}"${on ? ` on ${on}` : ''}`,
  );

/**
 * Opens the station's website from the sidebar and waits until the opener has it: the host
 * hands addresses to the opener in order, so whatever it handed over before is in the list by
 * then. Answers what was opened before the website.
 */
async function openedBeforeWebsite() {
  const before = session.user.opened().length;
  await clickButton(session.page, 'Website', { within: SIDEBAR });
  const opened = await waitFor(
    () => {
      const now = session.user.opened();
      return now.slice(before).includes(WEBSITE) && now;
    },
    { what: 'the opener to be handed the website' },
  );
  return opened.slice(0, opened.lastIndexOf(WEBSITE)).filter((url) => url !== WEBSITE);
}

/** Records the main frame's loading as the engine reports it: "started" and "stopped". */
async function recordMainFrameLoading(page) {
  const client = await page.target().createCDPSession();
  await client.send('Page.enable');
  const mainFrameId = page.mainFrame()._id;
  const events = [];
  for (const [name, event] of [
    ['Page.frameStartedLoading', 'started'],
    ['Page.frameStoppedLoading', 'stopped'],
  ]) {
    client.on(name, ({ frameId }) => frameId === mainFrameId && events.push(event));
  }
  return { events, stop: () => client.detach().catch(() => {}) };
}

/** A user's click in the middle of the station frame whose address starts with `path`. */
async function clickInFrame(pathname) {
  const element = await waitFor(() => session.page.$(`iframe[src^="${station.url}${pathname}"]`), {
    what: `the frame ${pathname}`,
  });
  const box = await element.boundingBox();
  await session.page.mouse.click(box.x + box.width / 2, box.y + 100);
}

/**
 * A user's click in the schedule frame, again every few seconds until the frame reports
 * `event` on a click: a click that lands while the host brings the window back, or while the
 * frame loads again, reaches no script of the frame.
 */
function clickedInFrameUntil(mode, event) {
  return waitFor(
    async () => {
      await clickInFrame(SCHEDULE_FRAME);
      return waitForFrameReport(
        mode,
        (report) => report.event === event && report.on === 'click',
        `the ${mode} frame to report "${event}" on click`,
        3000,
      ).catch(() => false);
    },
    { what: `the ${mode} frame to report "${event}" on a click`, timeoutMs: 30_000, intervalMs: 0 },
  );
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
        await frameTried(mode, 'took-over', 'load');
        await mainWindowIsIntact();
        // A user's click in the frame lets it past the engine's own frame-busting guard.
        await clickedInFrameUntil(mode, 'took-over');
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
      const loading = await recordMainFrameLoading(session.page);
      try {
        await session.page.evaluate((address) => {
          window.location.href = address;
        }, target);
        // Refused, or committed and our document loaded again: either way the loading ends.
        await waitFor(
          () => loading.events.includes('started') && loading.events.at(-1) === 'stopped',
          {
            what: `the main frame's navigation to ${target} to end`,
          },
        );
        await mainWindowIsIntact();
      } finally {
        await loading.stop();
        await restoreMainWindow();
      }
    });
  }

  test('a command that the main window relays is not obeyed by the main window', async () => {
    await recordRelay(session.page, { askAsMiniPlayer: false });
    const mark = await radioStateCount(session.page);
    await session.page.evaluate(() => window.electronAPI.sendRadioCommand('togglePlay'));
    // The host passes the window's calls on in order: the command, had it come back to the main
    // window, would have been handled before this request for its state.
    await callHost(session.page, 'request_radio_state');
    await waitFor(async () => (await radioStateCount(session.page)) > mark, {
      what: 'a fresh snapshot from the main window',
    });
    assert.deepEqual(
      (await radioStatesAfter(session.page, mark)).filter(
        (state) => state.isLoading || state.isPlaying,
      ),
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
      await Promise.all([
        waitForFrameReport('popups', (r) => r.from === 'page' && r.kind === 'load', 'the page'),
        waitForFrameReport(
          'popups',
          (r) => r.from === 'nested' && r.kind === 'load',
          'the nested frame',
        ),
      ]);
      assert.deepEqual(await openedBeforeWebsite(), []);
      await clickInFrame(SCHEDULE_FRAME);
      await waitForFrameReport(
        'popups',
        (r) => r.kind === 'click',
        'the clicked frame to open windows',
      );
      assert.deepEqual(await openedBeforeWebsite(), ['https://popup.example/page/click/0']);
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
      // The host answers in order: once the valid call after them is answered, so are they.
      const last = 424_242;
      const lastAnswered = new Promise((resolve) => {
        const onLast = (id) => id === last && resolve();
        host.settled.connect(onLast);
      });
      host.settled.connect(onSettled);
      for (const id of ids) host.invoke(id, 'get_platform', '{}');
      host.invoke(last, 'get_platform', '{}');
      await lastAnswered;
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
