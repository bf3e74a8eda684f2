// Finding the player's main window on the X server.
import { waitFor } from './wait.mjs';
import { windowGeometry, windowsOfProcess } from './x11.mjs';

/**
 * The X id of the player's main window: its largest mapped top-level window (the toolkit also
 * keeps small unmapped helper windows). Found while the window is shown; the id stays the same
 * when the window is hidden and shown again.
 */
export function findMainWindow(player) {
  return waitFor(
    async () => {
      let best = null;
      for (const id of await windowsOfProcess(player.pid)) {
        const geometry = await windowGeometry(id).catch(() => null);
        if (geometry?.viewable && (!best || geometry.width * geometry.height > best.area)) {
          best = { id, area: geometry.width * geometry.height };
        }
      }
      return best?.id;
    },
    { what: `a mapped top-level window of the player (pid ${player.pid})`, timeoutMs: 15_000 },
  );
}

export function waitUntilViewable(id, viewable) {
  return waitFor(async () => (await windowGeometry(id)).viewable === viewable, {
    what: `window ${id} to become ${viewable ? 'viewable' : 'unmapped'}`,
  });
}
