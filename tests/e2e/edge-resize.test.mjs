import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { saveScreenshot } from './lib/pictures.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';
import { change, dragEdge, geometryOf, settledGeometry } from './lib/window-edges.mjs';
import { netWmState } from './lib/x11.mjs';

const MIN_SIZE = { width: 800, height: 600 };

const session = usePlayer('edge-resize', { mainWindow: true });

const geometry = () => geometryOf(session.mainWindow);

describe('resizing the frameless main window by its edges', () => {
  // Each row: the edges held, the pointer's travel, and how x, y, width and height follow.
  const drags = [
    { edges: 'right', by: { x: -100, y: 0 }, expected: { x: 0, y: 0, width: -100, height: 0 } },
    { edges: 'bottom', by: { x: 0, y: -80 }, expected: { x: 0, y: 0, width: 0, height: -80 } },
    { edges: 'left', by: { x: 60, y: 0 }, expected: { x: 60, y: 0, width: -60, height: 0 } },
    { edges: 'top', by: { x: 0, y: 40 }, expected: { x: 0, y: 40, width: 0, height: -40 } },
    {
      edges: 'bottom right',
      by: { x: 50, y: 30 },
      expected: { x: 0, y: 0, width: 50, height: 30 },
    },
    {
      edges: 'top left',
      by: { x: -30, y: -20 },
      expected: { x: -30, y: -20, width: 30, height: 20 },
    },
  ];
  for (const { edges, by, expected } of drags) {
    test(`a drag on the ${edges} edge by (${by.x}, ${by.y}) resizes the window`, async () => {
      const before = await geometry();
      await dragEdge(session.mainWindow, edges, by);
      const after = await settledGeometry(session.mainWindow, before);
      assert.deepEqual(change(before, after), expected);
    });
  }

  test('a drag cannot make the window smaller than 800 × 600', async () => {
    const before = await geometry();
    await dragEdge(session.mainWindow, 'top left', { x: 900, y: 900 }, 8);
    const after = await settledGeometry(session.mainWindow, before);
    await saveScreenshot(session.player, 'smallest');
    // The corner stops where the minimum size puts it; the opposite corner stays.
    assert.deepEqual(
      {
        width: after.width,
        height: after.height,
        right: after.x + after.width,
        bottom: after.y + after.height,
      },
      {
        ...MIN_SIZE,
        right: before.x + before.width,
        bottom: before.y + before.height,
      },
    );
  });

  test('a maximised window is not resized by its edges', async () => {
    await session.page.evaluate(() => window.electronAPI.maximizeWindow());
    const isMaximized = async () =>
      (await netWmState(session.mainWindow)).includes('_NET_WM_STATE_MAXIMIZED_HORZ');
    await waitFor(isMaximized, { what: 'the main window to be maximised' });
    const maximized = await waitFor(
      async () => {
        const now = await geometry();
        return now.width > MIN_SIZE.width && now;
      },
      { what: 'the maximised size' },
    );
    await dragEdge(session.mainWindow, 'left', { x: 200, y: 0 });
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.deepEqual(await geometry(), maximized);
    assert.ok(await isMaximized(), 'the window left the maximised state');
    await session.page.evaluate(() => window.electronAPI.maximizeWindow());
    await waitFor(async () => !(await isMaximized()), { what: 'the maximised state to end' });
  });
});
