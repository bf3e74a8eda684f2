// On an X server without a window manager nobody carries out a system resize: the window follows
// the pointer itself.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { usePlayer } from './lib/use-player.mjs';
import { change, dragEdge, geometryOf, settledGeometry } from './lib/window-edges.mjs';

const session = usePlayer('edge-resize-without-wm', {
  ownDesktop: { windowManager: false, name: 'bare-x' },
  mainWindow: true,
});

describe('resizing by the edges without a window manager', () => {
  test('the right edge follows the pointer', async () => {
    const before = await geometryOf(session.mainWindow);
    await dragEdge(session.mainWindow, 'right', { x: -120, y: 0 });
    const after = await settledGeometry(session.mainWindow, before);
    assert.deepEqual(change(before, after), { x: 0, y: 0, width: -120, height: 0 });
  });

  test('the top left corner stops at 800 × 600, the opposite corner stays', async () => {
    const before = await geometryOf(session.mainWindow);
    await dragEdge(session.mainWindow, 'top left', { x: 700, y: 700 }, 8);
    const after = await settledGeometry(session.mainWindow, before);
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
