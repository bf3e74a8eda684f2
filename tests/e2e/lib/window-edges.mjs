// Dragging a window's edges and corners with the X pointer, as a hand would.
import { waitFor } from './wait.mjs';
import { dragPointer, windowGeometry, xdotool } from './x11.mjs';

// Two pixels in from the window's border: inside the 6 px band that grabs an edge.
const INSET = 2;

export async function geometryOf(id) {
  const { x, y, width, height } = await windowGeometry(id);
  return { x, y, width, height };
}

/** The point of `edges` ("right", "top left", …) on the window's border band, on the screen. */
function grabPoint({ x, y, width, height }, edges) {
  const has = (edge) => edges.split(' ').includes(edge);
  return {
    x: has('left') ? x + INSET : has('right') ? x + width - 1 - INSET : x + width / 2,
    y: has('top') ? y + INSET : has('bottom') ? y + height - 1 - INSET : y + height / 2,
  };
}

/** Presses on `edges` of window `id`, moves by `by` in small steps and releases. */
export async function dragEdge(id, edges, by, steps = 5) {
  await dragPointer(grabPoint(await geometryOf(id), edges), by, steps);
  // The pointer rests away from every edge, so no resize cursor stays behind.
  await xdotool('sleep', 0.1, 'mousemove', 700, 450);
}

/** The geometry once it differs from `before`; `before` itself when nothing changes for 5 s. */
export function settledGeometry(id, before) {
  return waitFor(
    async () => {
      const now = await geometryOf(id);
      return JSON.stringify(now) !== JSON.stringify(before) && now;
    },
    { what: `window ${id} to change its geometry`, timeoutMs: 5000 },
  ).catch(() => geometryOf(id));
}

/** How a drag changed the geometry: the moves of x and y and the changes of width and height. */
export function change(before, after) {
  return {
    x: after.x - before.x,
    y: after.y - before.y,
    width: after.width - before.width,
    height: after.height - before.height,
  };
}
