import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { callHost, countStateRequests, latestRadioState, stateRequests } from './lib/in-page.mjs';
import { saveScreenshot } from './lib/pictures.mjs';
import { startSecondCopy } from './lib/player.mjs';
import { stopProcess } from './lib/processes.mjs';
import { station } from './lib/station.mjs';
import {
  chooseTrayItem,
  closeTrayMenu,
  doubleClickTrayIcon,
  findTrayIcon,
  openMenu,
  openTrayMenu,
} from './lib/tray.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor, withTimeout } from './lib/wait.mjs';
import {
  clickWithPointer,
  miniWindows,
  pairState,
  waitForMiniPage,
  waitForPairState,
} from './lib/windows.mjs';
import {
  activeWindow,
  motifHints,
  netWmState,
  panelTrayIcons,
  pressKeysIn,
  sizeHints,
  stackingOrder,
  windowGeometry,
  windowsOfProcess,
} from './lib/x11.mjs';

const MINI_SIZE = { width: 340, height: 120 };
const MOTIF_DECORATIONS_FLAG = 0x2;

let secondStarts = 0;

const session = usePlayer('windows', {
  mainWindow: true,
  // Playing, so that every step also shows that hiding and showing never touch the stream.
  relay: { askAsMiniPlayer: false },
  play: true,
  afterLaunch: async ({ player, page }) => {
    await findTrayIcon(player.pid);
    await page.evaluate(() => (window.__e2eDocumentMark = 'first document'));
    await countStateRequests(page);
  },
});

async function theMiniWindow() {
  const [id] = await waitFor(
    async () => {
      const windows = await miniWindows(session.player);
      return windows.length === 1 && windows;
    },
    { what: 'one mapped mini player window' },
  );
  return id;
}

async function clickInMini(title) {
  await clickWithPointer(
    await waitForMiniPage(session.player),
    await theMiniWindow(),
    `button[title="${title}"]`,
  );
}

async function startSecondCopyAndWait() {
  secondStarts += 1;
  const second = startSecondCopy(session.user, `windows-second-${secondStarts}`);
  try {
    assert.deepEqual(await withTimeout(second.exited, 10_000, 'the second copy to end'), {
      code: 0,
      signal: null,
    });
  } finally {
    await stopProcess(second);
  }
}

const actions = {
  'the title bar’s close button': async () => {
    const close = await session.page.$('.drag-region button[title="Close"]');
    await close.click();
  },
  'Alt+F4 on the main window': () => pressKeysIn(session.mainWindow, 'alt+F4'),
  'Alt+F4 on the mini player': async () => pressKeysIn(await theMiniWindow(), 'alt+F4'),
  'tray "Show Velmirana FM"': () => chooseTrayItem(session.player.pid, 'show'),
  'tray "Mini Player"': () => chooseTrayItem(session.player.pid, 'mini'),
  'a double-click on the tray icon': () => doubleClickTrayIcon(session.player.pid),
  'a single left click on the tray icon': async () => {
    // The menu opens and the main window stays hidden; the menu is pictured for its labels.
    await openTrayMenu(session.player.pid, { button: 1 });
    await saveScreenshot(session.player, 'tray-menu');
    await closeTrayMenu(session.player.pid);
  },
  'the mini player’s close button': () => clickInMini('Close'),
  'the mini player’s expand button': () => clickInMini('Expand'),
  'the sidebar’s "Mini Player"': async () => {
    const [button] = await session.page.$x('//aside//button[normalize-space(.)="Mini Player"]');
    assert.ok(button, 'no "Mini Player" button in the sidebar');
    await button.click();
  },
  'a second start of the program': startSecondCopyAndWait,
  'close_mini_player from the main document': async () => {
    assert.deepEqual(await callHost(session.page, 'close_mini_player'), {
      ok: true,
      payload: null,
    });
  },
};

// Every transition of the two windows, in an order where each step starts where the last ended.
// `focus`: the window that must end up active; `requests`: the "radio-request-state" events the
// main document receives (opening the mini player: one from the host, one from the mini
// document as it starts). An open mini player also asks again every 2 s, so around an open mini
// player these are the least expected; with none open, exactly these.
const MINI_OPEN = new Set(['S3', 'S4']);

const STEPS = [
  { from: 'S1', via: 'the title bar’s close button', to: 'S2' },
  { from: 'S2', via: 'a single left click on the tray icon', to: 'S2' },
  { from: 'S2', via: 'tray "Mini Player"', to: 'S3', focus: 'mini', requests: 2 },
  { from: 'S3', via: 'tray "Show Velmirana FM"', to: 'S4', focus: 'main' },
  { from: 'S4', via: 'tray "Mini Player"', to: 'S4', focus: 'mini' },
  { from: 'S4', via: 'the title bar’s close button', to: 'S3' },
  { from: 'S3', via: 'a double-click on the tray icon', to: 'S4', focus: 'main' },
  { from: 'S4', via: 'the mini player’s close button', to: 'S1', focus: 'main' },
  { from: 'S1', via: 'the sidebar’s "Mini Player"', to: 'S3', focus: 'mini', requests: 2 },
  { from: 'S3', via: 'the mini player’s expand button', to: 'S1', focus: 'main' },
  { from: 'S1', via: 'Alt+F4 on the main window', to: 'S2' },
  { from: 'S2', via: 'tray "Show Velmirana FM"', to: 'S1', focus: 'main' },
  { from: 'S1', via: 'tray "Mini Player"', to: 'S3', focus: 'mini', requests: 2 },
  { from: 'S3', via: 'Alt+F4 on the mini player', to: 'S2' },
  { from: 'S2', via: 'a second start of the program', to: 'S1', focus: 'main' },
  { from: 'S1', via: 'the title bar’s close button', to: 'S2' },
  { from: 'S2', via: 'close_mini_player from the main document', to: 'S1', focus: 'main' },
  { from: 'S1', via: 'tray "Mini Player"', to: 'S3', focus: 'mini', requests: 2 },
  { from: 'S3', via: 'a second start of the program', to: 'S4', focus: 'main' },
  { from: 'S4', via: 'Alt+F4 on the mini player', to: 'S1' },
  { from: 'S1', via: 'tray "Mini Player"', to: 'S3', focus: 'mini', requests: 2 },
  { from: 'S3', via: 'tray "Show Velmirana FM"', to: 'S4', focus: 'main' },
];

describe('the main window, the mini player and the tray', () => {
  test('the program starts in S1 with one icon in the tray', async () => {
    assert.equal(await pairState(session.player, session.mainWindow), 'S1');
    const own = new Set(await windowsOfProcess(session.player.pid));
    assert.equal((await panelTrayIcons()).filter((icon) => own.has(icon.id)).length, 1);
  });

  // The steps are one chain. After a failed step, those that cannot start where they should are
  // skipped, so that the report ends with the failure that broke the chain.
  let brokenBy = null;
  for (const { from, via, to, focus, requests = 0 } of STEPS) {
    const name = `${from} → ${to}: ${via}`;
    test(name, async (t) => {
      const start = await pairState(session.player, session.mainWindow);
      if (brokenBy && start !== from) {
        t.skip(`it starts in ${start} after "${brokenBy}" failed`);
        return;
      }
      assert.equal(start, from, 'the step starts elsewhere');
      brokenBy = name;
      const requestsBefore = await stateRequests(session.page);
      await actions[via]();
      await waitForPairState(session.player, session.mainWindow, to);
      if (focus) {
        const expected = focus === 'main' ? session.mainWindow : await theMiniWindow();
        await waitFor(async () => (await activeWindow()) === expected, {
          what: `the ${focus} window (${expected}) to be active`,
        });
      }
      if (requests) {
        await waitFor(
          async () => (await stateRequests(session.page)) - requestsBefore >= requests,
          {
            what: `${requests} radio-request-state events`,
          },
        );
      }
      const received = (await stateRequests(session.page)) - requestsBefore;
      if (MINI_OPEN.has(from) || MINI_OPEN.has(to)) assert.ok(received >= requests, `${received}`);
      else assert.equal(received, requests);
      assert.equal(await openMenu(session.player.pid), null, 'the tray menu is still open');
      brokenBy = null;
    });
  }

  test('through all of it the main document lived on and its stream played on', async () => {
    assert.equal(
      await session.page.evaluate(() => window.__e2eDocumentMark),
      'first document',
      'the main document was reloaded',
    );
    const { streamsOpen, streamsTotal } = await station.stats();
    assert.deepEqual({ streamsOpen, streamsTotal }, { streamsOpen: 1, streamsTotal: 1 });
    assert.equal((await latestRadioState(session.page)).isPlaying, true);
  });

  test('the mini player: 340 × 120, no frame, fixed size, above other windows, not in the taskbar', async () => {
    const mini = await theMiniWindow();
    const { width, height } = await windowGeometry(mini);
    assert.deepEqual({ width, height }, MINI_SIZE);
    const hints = await motifHints(mini);
    assert.ok(
      hints && hints.flags & MOTIF_DECORATIONS_FLAG,
      `_MOTIF_WM_HINTS: ${JSON.stringify(hints)}`,
    );
    assert.equal(hints.decorations, 0);
    assert.deepEqual(await sizeHints(mini), { min: MINI_SIZE, max: MINI_SIZE });
    const state = await netWmState(mini);
    for (const atom of ['_NET_WM_STATE_ABOVE', '_NET_WM_STATE_SKIP_TASKBAR']) {
      assert.ok(state.includes(atom), `_NET_WM_STATE is ${state.join(', ')}`);
    }
    // The main window was shown and focused last, yet the mini player stays above it.
    assert.equal(await activeWindow(), session.mainWindow);
    const order = await stackingOrder();
    assert.ok(
      order.indexOf(mini) > order.indexOf(session.mainWindow),
      `stacking from the bottom: ${order.join(', ')}`,
    );
  });

  test('"Quit" with both windows open ends the program with status 0, leaving no window or tray icon', async () => {
    await chooseTrayItem(session.player.pid, 'quit');
    assert.deepEqual(await withTimeout(session.player.proc.exited, 10_000, 'the player to end'), {
      code: 0,
      signal: null,
    });
    assert.deepEqual(await windowsOfProcess(session.player.pid), []);
    await waitFor(async () => (await panelTrayIcons()).length === 0, {
      what: 'the panel’s tray to be empty',
    });
  });
});
