import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { findMainWindow } from './lib/main-window.mjs';
import { createUserHome, launchPlayer, saveScreenshot, stopPlayer } from './lib/player.mjs';
import { waitFor } from './lib/wait.mjs';
import { netWmState, windowGeometry, xdotool } from './lib/x11.mjs';

const MIN_SIZE = { width: 800, height: 600 };
// Two pixels in from the window's border: inside the 6 px band that grabs an edge.
const INSET = 2;

let player;
let mainWindow;

before(async () => {
  player = await launchPlayer(createUserHome('edge-resize'));
  mainWindow = await findMainWindow(player);
});

after(async () => {
  if (player) await saveScreenshot(player, 'end');
  await stopPlayer(player);
});

const geometry = async () => {
  const { x, y, width, height } = await windowGeometry(mainWindow);
  return { x, y, width, height };
};

/** The point of `edges` ("right", "top left", …) on the window's border band, on the screen. */
function grabPoint({ x, y, width, height }, edges) {
  const has = (edge) => edges.split(' ').includes(edge);
  return {
    x: has('left') ? x + INSET : has('right') ? x + width - 1 - INSET : x + width / 2,
    y: has('top') ? y + INSET : has('bottom') ? y + height - 1 - INSET : y + height / 2,
  };
}

/** Presses on `edges`, moves by `by` in small steps and releases, as a hand would. */
async function dragEdge(edges, by, steps = 5) {
  const start = grabPoint(await geometry(), edges);
  const moves = [];
  for (let step = 1; step <= steps; step += 1) {
    const to = [start.x + (by.x * step) / steps, start.y + (by.y * step) / steps];
    moves.push('sleep', 0.05, 'mousemove', ...to.map(Math.round));
  }
  await xdotool(
    'mousemove',
    Math.round(start.x),
    Math.round(start.y),
    'sleep',
    0.1,
    'mousedown',
    1,
    ...moves,
    'sleep',
    0.15,
    'mouseup',
    1,
    'sleep',
    0.1,
    'mousemove',
    700,
    450,
  );
}

async function settledGeometry(before) {
  return waitFor(
    async () => {
      const now = await geometry();
      return JSON.stringify(now) !== JSON.stringify(before) && now;
    },
    { what: 'the main window to change its geometry', timeoutMs: 5000 },
  ).catch(geometry);
}

describe('resizing the frameless main window by its edges', () => {
  // Each row: the edges held, the pointer's travel, and how x, y, width and height follow.
  const drags = [
    { edges: 'right', by: { x: -100, y: 0 }, change: { x: 0, y: 0, width: -100, height: 0 } },
    { edges: 'bottom', by: { x: 0, y: -80 }, change: { x: 0, y: 0, width: 0, height: -80 } },
    { edges: 'left', by: { x: 60, y: 0 }, change: { x: 60, y: 0, width: -60, height: 0 } },
    { edges: 'top', by: { x: 0, y: 40 }, change: { x: 0, y: 40, width: 0, height: -40 } },
    {
      edges: 'bottom right',
      by: { x: 50, y: 30 },
      change: { x: 0, y: 0, width: 50, height: 30 },
    },
    {
      edges: 'top left',
      by: { x: -30, y: -20 },
      change: { x: -30, y: -20, width: 30, height: 20 },
    },
  ];
  for (const { edges, by, change } of drags) {
    test(`a drag on the ${edges} edge by (${by.x}, ${by.y}) resizes the window`, async () => {
      const before = await geometry();
      await dragEdge(edges, by);
      const after = await settledGeometry(before);
      assert.deepEqual(
        {
          x: after.x - before.x,
          y: after.y - before.y,
          width: after.width - before.width,
          height: after.height - before.height,
        },
        change,
      );
    });
  }

  test('a drag cannot make the window smaller than 800 × 600', async () => {
    const before = await geometry();
    await dragEdge('top left', { x: 900, y: 900 }, 8);
    const after = await settledGeometry(before);
    await saveScreenshot(player, 'smallest');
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
    await player.main.evaluate(() => window.electronAPI.maximizeWindow());
    const isMaximized = async () =>
      (await netWmState(mainWindow)).includes('_NET_WM_STATE_MAXIMIZED_HORZ');
    await waitFor(isMaximized, { what: 'the main window to be maximised' });
    const maximized = await waitFor(
      async () => {
        const now = await geometry();
        return now.width > MIN_SIZE.width && now;
      },
      { what: 'the maximised size' },
    );
    await dragEdge('left', { x: 200, y: 0 });
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.deepEqual(await geometry(), maximized);
    assert.ok(await isMaximized(), 'the window left the maximised state');
    await player.main.evaluate(() => window.electronAPI.maximizeWindow());
    await waitFor(async () => !(await isMaximized()), { what: 'the maximised state to end' });
  });
});
