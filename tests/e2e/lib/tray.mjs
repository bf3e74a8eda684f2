// The player's notification-area icon in the tint2 panel, and its menu, driven with the pointer.
import { waitFor } from './wait.mjs';
import { panelTrayIcons, windowGeometry, windowsOfProcess, xdotool } from './x11.mjs';

/** The menu's items from top to bottom, by the identifiers the host gives them. */
export const TRAY_ITEMS = ['show', 'mini', 'quit'];

// Far from the panel, so that the pointer rests on no window of the player between actions.
const POINTER_REST = ['mousemove', 700, 450];

// The icon stays where the panel put it for the life of the process.
const iconsByPid = new Map();

/** The player's icon in the panel's tray: the embedded window that belongs to `pid`. */
export async function findTrayIcon(pid) {
  if (!iconsByPid.has(pid)) {
    const icon = await waitFor(
      async () => {
        const own = new Set(await windowsOfProcess(pid));
        return (await panelTrayIcons()).find((candidate) => own.has(candidate.id));
      },
      { what: `the tray icon of pid ${pid} in the panel` },
    );
    iconsByPid.set(pid, icon);
  }
  return iconsByPid.get(pid);
}

/**
 * The popup menu of the player, when one is mapped: a viewable override-redirect window of `pid`
 * other than the icon. Tooltips are such windows too, but a single line high.
 */
export async function openMenu(pid) {
  const icon = await findTrayIcon(pid);
  for (const id of await windowsOfProcess(pid, { visibleOnly: true })) {
    if (id === icon.id) continue;
    const geometry = await windowGeometry(id).catch(() => null);
    if (geometry?.viewable && geometry.overrideRedirect && geometry.height >= 3 * 16) {
      return { id, ...geometry };
    }
  }
  return null;
}

async function onIcon(pid, ...gesture) {
  const icon = await findTrayIcon(pid);
  await xdotool('mousemove', icon.x + icon.width / 2, icon.y + icon.height / 2, ...gesture);
}

/** Opens the menu with a click of `button` (3: right, 1: left) and resolves with its window. */
export async function openTrayMenu(pid, { button = 3 } = {}) {
  await onIcon(pid, 'click', button);
  // A click aimed at a menu still being placed would land outside it and close it; the menu is
  // taken once two looks in a row find it in the same place.
  let lastLook = '';
  return waitFor(
    async () => {
      const menu = await openMenu(pid);
      const look = JSON.stringify(menu);
      const settled = menu && look === lastLook;
      lastLook = look;
      return settled && menu;
    },
    { what: `the tray menu after a click with button ${button}` },
  );
}

export async function closeTrayMenu(pid) {
  await xdotool('key', 'Escape', ...POINTER_REST);
  await waitFor(async () => !(await openMenu(pid)), { what: 'the tray menu to close' });
}

/**
 * Picks `item` ("show", "mini" or "quit") from the menu opened with a right click and answers
 * the time of the click. The three items share the menu's height equally, so the middle of the
 * n-th third hits the n-th item.
 */
export async function chooseTrayItem(pid, item) {
  const index = TRAY_ITEMS.indexOf(item);
  if (index < 0) throw new Error(`no tray menu item "${item}"`);
  const menu = await openTrayMenu(pid);
  const x = Math.round(menu.x + menu.width / 2);
  const y = Math.round(menu.y + (menu.height * (2 * index + 1)) / 6);
  // The item under the pointer is highlighted on the motion event; a click at once may miss it.
  await xdotool('mousemove', x, y, 'sleep', 0.1);
  const clickedAt = Date.now();
  await xdotool('click', 1, ...POINTER_REST);
  if (item !== 'quit') {
    await waitFor(async () => !(await openMenu(pid)), { what: 'the tray menu to close' });
  }
  return clickedAt;
}

export async function doubleClickTrayIcon(pid) {
  await onIcon(pid, 'click', '--repeat', 2, '--delay', 60, 1, ...POINTER_REST);
}
