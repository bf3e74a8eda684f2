import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  callHost,
  clickPlayButton,
  countStateRequests,
  latestRadioState,
  recordRelay,
  stateRequests,
} from './lib/in-page.mjs';
import { findMainWindow } from './lib/main-window.mjs';
import {
  createUserHome,
  launchPlayer,
  saveScreenshot,
  startSecondCopy,
  stopPlayer,
} from './lib/player.mjs';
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

let player;
let mainWindow;
let secondStarts = 0;

before(async () => {
  await station.reset();
  player = await launchPlayer(createUserHome('windows'));
  mainWindow = await findMainWindow(player);
  await findTrayIcon(player.pid);
  // Playing, so that every step also shows that hiding and showing never touch the stream.
  await recordRelay(player.main, { askAsMiniPlayer: false });
  await clickPlayButton(player.main);
  await waitFor(async () => (await latestRadioState(player.main))?.isPlaying, {
    what: 'the main window to play',
    timeoutMs: 20_000,
  });
  await player.main.evaluate(() => (window.__e2eDocumentMark = 'first document'));
  await countStateRequests(player.main);
});

after(async () => {
  if (player) await saveScreenshot(player, 'end');
  await stopPlayer(player);
});

async function theMiniWindow() {
  const [id] = await waitFor(
    async () => {
      const windows = await miniWindows(player);
      return windows.length === 1 && windows;
    },
    { what: 'one mapped mini player window' },
  );
  return id;
}

async function clickInMini(title) {
  await clickWithPointer(
    await waitForMiniPage(player),
    await theMiniWindow(),
    `button[title="${title}"]`,
  );
}

async function startSecondCopyAndWait() {
  secondStarts += 1;
  const second = startSecondCopy(player.user, `windows-second-${secondStarts}`);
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
    const close = await player.main.$('.drag-region button[title="Close"]');
    await close.click();
  },
  'Alt+F4 on the main window': () => pressKeysIn(mainWindow, 'alt+F4'),
  'Alt+F4 on the mini player': async () => pressKeysIn(await theMiniWindow(), 'alt+F4'),
  'tray "Show Velmirana FM"': () => chooseTrayItem(player.pid, 'show'),
  'tray "Mini Player"': () => chooseTrayItem(player.pid, 'mini'),
  'a double-click on the tray icon': () => doubleClickTrayIcon(player.pid),
  'a single left click on the tray icon': async () => {
    // The menu opens and the main window stays hidden; the menu is pictured for its labels.
    await openTrayMenu(player.pid, { button: 1 });
    await saveScreenshot(player, 'tray-menu');
    await closeTrayMenu(player.pid);
  },
  'the mini player’s close button': () => clickInMini('Close'),
  'the mini player’s expand button': () => clickInMini('Expand'),
  'the sidebar’s "Mini Player"': async () => {
    const [button] = await player.main.$x('//aside//button[normalize-space(.)="Mini Player"]');
    assert.ok(button, 'no "Mini Player" button in the sidebar');
    await button.click();
  },
  'a second start of the program': startSecondCopyAndWait,
  'close_mini_player from the main document': async () => {
    assert.deepEqual(await callHost(player.main, 'close_mini_player'), { ok: true, payload: null });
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
    assert.equal(await pairState(player, mainWindow), 'S1');
    const own = new Set(await windowsOfProcess(player.pid));
    assert.equal((await panelTrayIcons()).filter((icon) => own.has(icon.id)).length, 1);
  });

  for (const { from, via, to, focus, requests = 0 } of STEPS) {
    test(`${from} → ${to}: ${via}`, async () => {
      assert.equal(await pairState(player, mainWindow), from, 'the step starts elsewhere');
      const requestsBefore = await stateRequests(player.main);
      await actions[via]();
      await waitForPairState(player, mainWindow, to);
      if (focus) {
        const expected = focus === 'main' ? mainWindow : await theMiniWindow();
        await waitFor(async () => (await activeWindow()) === expected, {
          what: `the ${focus} window (${expected}) to be active`,
        });
      }
      if (requests) {
        await waitFor(async () => (await stateRequests(player.main)) - requestsBefore >= requests, {
          what: `${requests} radio-request-state events`,
        });
      }
      const received = (await stateRequests(player.main)) - requestsBefore;
      if (MINI_OPEN.has(from) || MINI_OPEN.has(to)) assert.ok(received >= requests, `${received}`);
      else assert.equal(received, requests);
      assert.equal(await openMenu(player.pid), null, 'the tray menu is still open');
    });
  }

  test('through all of it the main document lived on and its stream played on', async () => {
    assert.equal(
      await player.main.evaluate(() => window.__e2eDocumentMark),
      'first document',
      'the main document was reloaded',
    );
    const { streamsOpen, streamsTotal } = await station.stats();
    assert.deepEqual({ streamsOpen, streamsTotal }, { streamsOpen: 1, streamsTotal: 1 });
    assert.equal((await latestRadioState(player.main)).isPlaying, true);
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
    assert.equal(await activeWindow(), mainWindow);
    const order = await stackingOrder();
    assert.ok(
      order.indexOf(mini) > order.indexOf(mainWindow),
      `stacking from the bottom: ${order.join(', ')}`,
    );
  });

  test('"Quit" with both windows open ends the program with status 0, leaving no window or tray icon', async () => {
    await chooseTrayItem(player.pid, 'quit');
    assert.deepEqual(await withTimeout(player.proc.exited, 10_000, 'the player to end'), {
      code: 0,
      signal: null,
    });
    assert.deepEqual(await windowsOfProcess(player.pid), []);
    await waitFor(async () => (await panelTrayIcons()).length === 0, {
      what: 'the panel’s tray to be empty',
    });
  });
});
