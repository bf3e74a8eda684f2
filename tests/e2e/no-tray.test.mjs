// A desktop without a notification area: closing the main window must not leave the program
// running out of reach.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { waitUntilViewable } from './lib/main-window.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { withTimeout, waitFor } from './lib/wait.mjs';
import { miniWindows } from './lib/windows.mjs';
import { netWmState, pressKeysIn, windowGeometry, xdotool } from './lib/x11.mjs';

const session = usePlayer('no-tray', {
  ownDesktop: { panel: false, name: 'no-tray' },
  mainWindow: true,
});

const isMinimized = async () =>
  (await netWmState(session.mainWindow)).includes('_NET_WM_STATE_HIDDEN');

async function expectMinimizedThenRestore(how) {
  await waitFor(isMinimized, { what: `the main window to be minimised after ${how}` });
  assert.equal(session.player.proc.child.exitCode, null, 'the program ended');
  await xdotool('windowactivate', session.mainWindow);
  await waitFor(
    async () => !(await isMinimized()) && (await windowGeometry(session.mainWindow)).viewable,
    {
      what: 'the main window to come back',
    },
  );
}

describe('without a notification area', () => {
  test("the title bar's close button minimises the main window", async () => {
    const close = await waitFor(() => session.page.$('.drag-region button[title="Close"]'), {
      what: 'the title bar close button',
    });
    await close.click();
    await expectMinimizedThenRestore('the close button');
  });

  test("the window system's close request (Alt+F4) minimises it too", async () => {
    await pressKeysIn(session.mainWindow, 'alt+F4');
    await expectMinimizedThenRestore('Alt+F4');
  });

  test('closing the mini player with Alt+F4 brings the hidden main window back', async () => {
    await session.page.evaluate(() => window.electronAPI.openMiniPlayer());
    const [mini] = await waitFor(
      async () => {
        const shown = await miniWindows(session.player);
        return shown.length === 1 && shown;
      },
      { what: 'the mini player window' },
    );
    await waitUntilViewable(session.mainWindow, false);
    await pressKeysIn(mini, 'alt+F4');
    await waitUntilViewable(session.mainWindow, true);
  });

  test('Ctrl+Q ends the program with status 0', async () => {
    await pressKeysIn(session.mainWindow, 'ctrl+q');
    const { code, signal } = await withTimeout(
      session.player.proc.exited,
      10_000,
      'the player to end',
    );
    assert.deepEqual({ code, signal }, { code: 0, signal: null });
  });
});
