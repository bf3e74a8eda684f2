import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';
import {
  dragPointer,
  netWmState,
  sizeHints,
  windowGeometry,
  workArea,
  xdotool,
} from './lib/x11.mjs';

const MAIN_SIZE = { width: 1280, height: 800 };
const MIN_SIZE = { width: 800, height: 600 };
const MAXIMIZED = ['_NET_WM_STATE_MAXIMIZED_HORZ', '_NET_WM_STATE_MAXIMIZED_VERT'];
// A point of the title bar's empty middle, relative to the window: the bar is 36 px high.
const BAR_POINT = { x: 640, y: 18 };

const session = usePlayer('title-bar', { mainWindow: true });

const geometry = () => windowGeometry(session.mainWindow);
const clickTitleBarButton = async (title) => {
  const button = await waitFor(() => session.page.$(`.drag-region button[title="${title}"]`), {
    what: `the "${title}" button in the title bar`,
  });
  await button.click();
};
const isMaximized = async () => {
  const state = await netWmState(session.mainWindow);
  return MAXIMIZED.every((atom) => state.includes(atom));
};

/** Presses on the title bar, moves by `by` in small steps, and releases. */
async function dragTitleBar(by) {
  const { x, y } = await geometry();
  await dragPointer({ x: x + BAR_POINT.x, y: y + BAR_POINT.y }, by);
}

describe('title bar of the main window', () => {
  test('the title reads VELMIRANA FM - LINUX', async () => {
    await waitFor(
      () =>
        session.page.$eval(
          '.drag-region span',
          (title) => title.innerText === 'VELMIRANA FM - LINUX',
        ),
      { what: 'the rendered title "VELMIRANA FM - LINUX"' },
    );
  });

  test('a drag on the title bar moves the window by the pointer’s travel', async () => {
    const before = await geometry();
    const by = { x: -150, y: 90 };
    await dragTitleBar(by);
    const after = await waitFor(
      async () => {
        const now = await geometry();
        return now.x !== before.x && now;
      },
      { what: 'the main window to move' },
    );
    assert.deepEqual(
      { dx: after.x - before.x, dy: after.y - before.y, width: after.width, height: after.height },
      { dx: by.x, dy: by.y, ...MAIN_SIZE },
    );
  });

  test('a click on the title bar without moving leaves the window in place', async () => {
    // A press that has ended before the window manager is asked to move the window must not
    // leave the window following the pointer. A touchpad's tap gives such a press of about 0 ms;
    // a few tries, since whether the release comes first depends on timing.
    const stuck = [];
    for (const holdMs of [0, 0, 0, 150]) {
      const before = await geometry();
      const press = [before.x + BAR_POINT.x, before.y + BAR_POINT.y];
      await xdotool(
        'mousemove',
        ...press,
        'mousedown',
        1,
        'sleep',
        holdMs / 1000,
        'mouseup',
        1,
        'sleep',
        0.4,
        'mousemove',
        press[0] + 60,
        press[1] + 200,
        'sleep',
        0.3,
      );
      const after = await geometry();
      if (after.x !== before.x || after.y !== before.y) {
        stuck.push(`${holdMs} ms press: moved by (${after.x - before.x}, ${after.y - before.y})`);
        // A click ends the window manager's move; then the window goes back.
        await xdotool('click', 1, 'windowmove', session.mainWindow, before.x, before.y);
        await waitFor(async () => (await geometry()).x === before.x, {
          what: 'the main window to go back',
        });
      }
    }
    assert.deepEqual(stuck, [], 'the window followed the pointer after a plain click');
  });

  test('maximise fills the screen and a second press restores the size', async () => {
    await clickTitleBarButton('Maximize');
    await waitFor(isMaximized, { what: '_NET_WM_STATE_MAXIMIZED_HORZ and _VERT' });
    const area = await workArea();
    const maximized = await waitFor(
      async () => {
        const now = await geometry();
        return now.width === area.width && now;
      },
      { what: `the main window to fill the ${area.width} px wide work area` },
    );
    assert.deepEqual(
      { x: maximized.x, y: maximized.y, width: maximized.width, height: maximized.height },
      area,
    );

    await clickTitleBarButton('Maximize');
    await waitFor(async () => !(await isMaximized()), { what: 'the maximised state to end' });
    const restored = await waitFor(
      async () => {
        const now = await geometry();
        return now.width === MAIN_SIZE.width && now;
      },
      { what: 'the main window to return to 1280 px wide' },
    );
    assert.deepEqual({ width: restored.width, height: restored.height }, MAIN_SIZE);
  });

  test('minimise iconifies the window and activating it brings it back', async () => {
    const hidden = async () =>
      (await netWmState(session.mainWindow)).includes('_NET_WM_STATE_HIDDEN');
    await clickTitleBarButton('Minimize');
    await waitFor(hidden, { what: '_NET_WM_STATE_HIDDEN on the main window' });
    assert.equal((await geometry()).viewable, false);
    // What a click on its taskbar entry does.
    await xdotool('windowactivate', session.mainWindow);
    await waitFor(async () => !(await hidden()) && (await geometry()).viewable, {
      what: 'the main window to be shown again',
    });
  });

  test('the window cannot be made smaller than 800 × 600', async () => {
    assert.deepEqual((await sizeHints(session.mainWindow)).min, MIN_SIZE);
    await xdotool('windowsize', session.mainWindow, 600, 400);
    // The window manager answers with the smallest size the hints allow, or leaves the size.
    const shrunk = await waitFor(
      async () => {
        const now = await geometry();
        return now.width !== MAIN_SIZE.width && now;
      },
      { what: 'the window manager to answer the resize', timeoutMs: 3000 },
    ).catch(geometry);
    assert.ok(
      shrunk.width >= MIN_SIZE.width && shrunk.height >= MIN_SIZE.height,
      `the window is ${shrunk.width} × ${shrunk.height}`,
    );
  });
});
