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

/** All top-level client windows of a process (mapped or not), as numeric ids. */
export async function windowsOfProcess(pid) {
  try {
    const out = await tool('xdotool', ['search', '--all', '--pid', String(pid)]);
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

/** Client-area geometry in screen coordinates, and whether the window is mapped and viewable. */
export async function windowGeometry(id) {
  const out = await tool('xwininfo', ['-id', String(id)]);
  const field = (name) => Number(out.match(new RegExp(`${name}:\\s+(-?\\d+)`))[1]);
  return {
    x: field('Absolute upper-left X'),
    y: field('Absolute upper-left Y'),
    width: field('Width'),
    height: field('Height'),
    viewable: /Map State: IsViewable/.test(out),
  };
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
