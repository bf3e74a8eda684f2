// Window-system facts, read the way a window manager sees them: xdotool to find windows,
// xprop for their properties and xwininfo for their geometry.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

const run = promisify(execFile);
// xprop escapes non-ASCII text unless the locale is UTF-8.
const env = () => ({ ...process.env, LC_ALL: 'C.UTF-8' });

async function tool(command, args) {
  const { stdout } = await run(command, args, { env: env(), timeout: 5000 });
  return stdout;
}

/**
 * The top-level client windows of a process, as numeric ids: all of them, or with `visibleOnly`
 * only the viewable ones, and with `name` only those whose title matches that extended regular
 * expression. One call, since every tool started costs a noticeable time on a busy machine.
 */
export async function windowsOfProcess(pid, { visibleOnly = false, name } = {}) {
  const args = ['search', '--all', '--pid', String(pid)];
  if (visibleOnly) args.push('--onlyvisible');
  if (name) args.push('--name', name);
  try {
    const out = await tool('xdotool', args);
    return out.split('\n').filter(Boolean).map(Number);
  } catch (error) {
    // xdotool exits 1 when nothing matches.
    if (error.code === 1) return [];
    throw error;
  }
}

/** The windows of `pid` whose _NET_WM_NAME is exactly `title`. */
export async function windowsTitled(pid, title) {
  const windows = [];
  for (const id of await windowsOfProcess(pid)) {
    if ((await windowTitle(id)) === title) windows.push(id);
  }
  return windows;
}

export async function windowTitle(id) {
  const out = await tool('xprop', ['-id', String(id), '-notype', '_NET_WM_NAME']);
  const match = out.match(/^_NET_WM_NAME = "(.*)"$/m);
  return match ? JSON.parse(`"${match[1]}"`) : null;
}

/**
 * Client-area geometry in screen coordinates, whether the window is mapped and viewable, and
 * whether it bypasses the window manager (popup menus and tooltips do).
 */
export async function windowGeometry(id) {
  const out = await tool('xwininfo', ['-id', String(id)]);
  const field = (name) => Number(out.match(new RegExp(`${name}:\\s+(-?\\d+)`))[1]);
  return {
    x: field('Absolute upper-left X'),
    y: field('Absolute upper-left Y'),
    width: field('Width'),
    height: field('Height'),
    viewable: /Map State: IsViewable/.test(out),
    overrideRedirect: /Override Redirect State: yes/.test(out),
  };
}

/** The minimum and maximum size from WM_NORMAL_HINTS, each null when not set. */
export async function sizeHints(id) {
  const out = await tool('xprop', ['-id', String(id), 'WM_NORMAL_HINTS']);
  const size = (name) => {
    const match = out.match(new RegExp(`${name} size: (\\d+) by (\\d+)`));
    return match ? { width: Number(match[1]), height: Number(match[2]) } : null;
  };
  return { min: size('minimum'), max: size('maximum') };
}

/** The managed windows from bottom to top, as the window manager stacks them. */
export async function stackingOrder() {
  const out = await tool('xprop', ['-root', '-notype', '_NET_CLIENT_LIST_STACKING']);
  return (out.match(/0x[0-9a-f]+/gi) ?? []).map(Number);
}

/**
 * The windows embedded in the panel's notification area: tint2 wraps each tray icon in a window
 * of its own, so the icons are the grandchildren of the panel window.
 */
export async function panelTrayIcons() {
  const panel = (await tool('xdotool', ['search', '--classname', 'tint2'])).split('\n')[0];
  const tree = await tool('xwininfo', ['-tree', '-id', panel]);
  const icons = [];
  for (const line of tree.split('\n')) {
    const match = line.match(
      /^( +)(0x[0-9a-f]+) .* (\d+)x(\d+)\+-?\d+\+-?\d+ +\+(-?\d+)\+(-?\d+)$/,
    );
    // Children of the panel are indented by 5 spaces, their children by 8.
    if (match && match[1].length === 8) {
      const [, , id, width, height, x, y] = match;
      icons.push({ id: Number(id), width: +width, height: +height, x: +x, y: +y });
    }
  }
  return icons;
}

/**
 * Drives the pointer and keyboard through the X server, as a user's hand would. Takes one
 * xdotool command line, so that a gesture of several steps is one call ("sleep" included).
 */
export async function xdotool(...args) {
  await tool('xdotool', args.map(String));
}

/** Presses at `start` on the screen, moves by `by` in small steps and releases, as a hand would. */
export async function dragPointer(start, by, steps = 5) {
  const moves = [];
  for (let step = 1; step <= steps; step += 1) {
    const to = [start.x + (by.x * step) / steps, start.y + (by.y * step) / steps];
    moves.push('sleep', 0.05, 'mousemove', ...to.map(Math.round));
  }
  const from = [Math.round(start.x), Math.round(start.y)];
  await xdotool(
    'mousemove',
    ...from,
    'sleep',
    0.1,
    'mousedown',
    1,
    ...moves,
    'sleep',
    0.15,
    'mouseup',
    1,
  );
}

/** Makes `id` the active window, then types `keys` (e.g. "alt+F4") to whatever has the focus. */
export async function pressKeysIn(id, keys) {
  await xdotool('windowactivate', '--sync', id, 'key', '--clearmodifiers', keys);
}

/** The _MOTIF_WM_HINTS values; decorations are off when flags has bit 1 and decorations is 0. */
export async function motifHints(id) {
  const out = await tool('xprop', ['-id', String(id), '-notype', '_MOTIF_WM_HINTS']);
  const match = out.match(/_MOTIF_WM_HINTS = (.*)$/m);
  if (!match) return null;
  const [flags, functions, decorations] = match[1].split(',').map((part) => Number(part.trim()));
  return { flags, functions, decorations };
}

export async function netWmState(id) {
  const out = await tool('xprop', ['-id', String(id), '-notype', '_NET_WM_STATE']);
  const match = out.match(/_NET_WM_STATE = (.*)$/m);
  return match
    ? match[1]
        .split(',')
        .map((atom) => atom.trim())
        .filter(Boolean)
    : [];
}

export async function activeWindow() {
  const out = await tool('xprop', ['-root', '-notype', '_NET_ACTIVE_WINDOW']);
  const match = out.match(/# (0x[0-9a-f]+)/i);
  return match ? Number(match[1]) : null;
}

/** A picture of the whole screen, the window manager's frames and the panel included. */
export async function screenshotScreen(file) {
  await tool('import', ['-window', 'root', file]);
}

/** The screen area that maximised windows fill: the screen less the panel. */
export async function workArea() {
  const out = await tool('xprop', ['-root', '-notype', '_NET_WORKAREA']);
  const [x, y, width, height] = out
    .match(/= (.*)$/m)[1]
    .split(',')
    .map(Number);
  return { x, y, width, height };
}

/** The red, green and blue values of the pixel at (x, y) of a picture file. */
export async function pixelAt(file, x, y) {
  const out = await tool('convert', [file, '-format', `%[pixel:p{${x},${y}}]`, 'info:']);
  const match = out.match(/\((\d+),(\d+),(\d+)/);
  if (!match) throw new Error(`no colour in "${out}" at (${x}, ${y}) of ${file}`);
  return match.slice(1, 4).map(Number);
}
