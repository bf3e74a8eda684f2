// A desktop without a notification area: closing the main window must not leave the program
// running out of reach.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { startDesktopSession } from './lib/desktop-session.mjs';
import { findMainWindow, waitUntilViewable } from './lib/main-window.mjs';
import { createUserHome, launchPlayer, saveScreenshot, stopPlayer } from './lib/player.mjs';
import { withTimeout, waitFor } from './lib/wait.mjs';
import { miniWindows } from './lib/windows.mjs';
import { netWmState, pressKeysIn, windowGeometry, xdotool } from './lib/x11.mjs';

let desktop;
let player;
let mainWindow;
const sharedDesktop = { DISPLAY: process.env.DISPLAY };

before(async () => {
  desktop = await startDesktopSession(process.env.E2E_ARTIFACTS_DIR, {
    panel: false,
    name: 'no-tray',
  });
  // The player and the X tools of the helpers read the display from the environment.
  process.env.DISPLAY = desktop.display;
  player = await launchPlayer(createUserHome('no-tray'));
  mainWindow = await findMainWindow(player);
});

after(async () => {
  if (player) await saveScreenshot(player, 'end');
  await stopPlayer(player);
  await desktop?.stop();
  process.env.DISPLAY = sharedDesktop.DISPLAY;
});

const isMinimized = async () => (await netWmState(mainWindow)).includes('_NET_WM_STATE_HIDDEN');

async function expectMinimizedThenRestore(how) {
  await waitFor(isMinimized, { what: `the main window to be minimised after ${how}` });
  assert.equal(player.proc.child.exitCode, null, 'the program ended');
  await xdotool('windowactivate', mainWindow);
  await waitFor(async () => !(await isMinimized()) && (await windowGeometry(mainWindow)).viewable, {
    what: 'the main window to come back',
  });
}

describe('without a notification area', () => {
  test("the title bar's close button minimises the main window", async () => {
    const close = await waitFor(() => player.main.$('.drag-region button[title="Close"]'), {
      what: 'the title bar close button',
    });
    await close.click();
    await expectMinimizedThenRestore('the close button');
  });

  test("the window system's close request (Alt+F4) minimises it too", async () => {
    await pressKeysIn(mainWindow, 'alt+F4');
    await expectMinimizedThenRestore('Alt+F4');
  });

  test('closing the mini player with Alt+F4 brings the hidden main window back', async () => {
    await player.main.evaluate(() => window.electronAPI.openMiniPlayer());
    const [mini] = await waitFor(
      async () => {
        const shown = await miniWindows(player);
        return shown.length === 1 && shown;
      },
      { what: 'the mini player window' },
    );
    await waitUntilViewable(mainWindow, false);
    await pressKeysIn(mini, 'alt+F4');
    await waitUntilViewable(mainWindow, true);
  });

  test('Ctrl+Q ends the program with status 0', async () => {
    await pressKeysIn(mainWindow, 'ctrl+q');
    const { code, signal } = await withTimeout(player.proc.exited, 10_000, 'the player to end');
    assert.deepEqual({ code, signal }, { code: 0, signal: null });
  });
});
