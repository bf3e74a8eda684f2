// On an X server without a window manager nobody carries out a system resize: the window follows
// the pointer itself.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { startDesktopSession } from './lib/desktop-session.mjs';
import { findMainWindow } from './lib/main-window.mjs';
import { createUserHome, launchPlayer, saveScreenshot, stopPlayer } from './lib/player.mjs';
import { change, dragEdge, geometryOf, settledGeometry } from './lib/window-edges.mjs';

let desktop;
let player;
let mainWindow;
const sharedDisplay = process.env.DISPLAY;

before(async () => {
  desktop = await startDesktopSession(process.env.E2E_ARTIFACTS_DIR, {
    windowManager: false,
    name: 'bare-x',
  });
  // The player and the X tools of the helpers read the display from the environment.
  process.env.DISPLAY = desktop.display;
  player = await launchPlayer(createUserHome('edge-resize-without-wm'));
  mainWindow = await findMainWindow(player);
});

after(async () => {
  if (player) await saveScreenshot(player, 'end');
  await stopPlayer(player);
  await desktop?.stop();
  process.env.DISPLAY = sharedDisplay;
});

describe('resizing by the edges without a window manager', () => {
  test('the right edge follows the pointer', async () => {
    const before = await geometryOf(mainWindow);
    await dragEdge(mainWindow, 'right', { x: -120, y: 0 });
    const after = await settledGeometry(mainWindow, before);
    assert.deepEqual(change(before, after), { x: 0, y: 0, width: -120, height: 0 });
  });

  test('the top left corner stops at 800 × 600, the opposite corner stays', async () => {
    const before = await geometryOf(mainWindow);
    await dragEdge(mainWindow, 'top left', { x: 700, y: 700 }, 8);
    const after = await settledGeometry(mainWindow, before);
    assert.deepEqual(
      {
        width: after.width,
        height: after.height,
        right: after.x + after.width,
        bottom: after.y + after.height,
      },
      { width: 800, height: 600, right: before.x + before.width, bottom: before.y + before.height },
    );
  });
});
