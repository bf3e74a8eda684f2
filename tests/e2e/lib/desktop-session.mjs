// A desktop for the player to live in: an X server, a session bus, a window manager (so that
// frames, focus and minimising behave as on a user's desktop) and a panel with a tray; without
// `panel`, a desktop that has no notification area, and without `windowManager`, a bare X server
// where windows place and size themselves.
import { execFile } from 'node:child_process';
import path from 'node:path';
import { promisify } from 'node:util';
import { readLine, startProcess, stopProcess } from './processes.mjs';
import { waitFor } from './wait.mjs';

const run = promisify(execFile);
export const SCREEN = { width: 1400, height: 900 };

export async function startDesktopSession(
  artifactsDir,
  { panel = true, windowManager = true, name = '' } = {},
) {
  const started = [];
  const log = (program) => path.join(artifactsDir, `${name ? `${name}-` : ''}${program}.log`);
  try {
    const xvfb = startProcess(
      'Xvfb',
      [
        '-displayfd',
        '1',
        '-screen',
        '0',
        `${SCREEN.width}x${SCREEN.height}x24`,
        '-nolisten',
        'tcp',
      ],
      { stdio: ['ignore', 'pipe', 'ignore'] },
    );
    started.push(xvfb);
    const display = `:${(await readLine(xvfb, /^\d+$/, 10_000, 'Xvfb to pick a display')).trim()}`;

    const bus = startProcess('dbus-daemon', ['--session', '--nofork', '--print-address=1'], {
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    started.push(bus);
    const busAddress = (await readLine(bus, /^unix:/, 10_000, 'the session bus address')).trim();

    const env = { ...process.env, DISPLAY: display, DBUS_SESSION_BUS_ADDRESS: busAddress };
    if (windowManager) {
      // Now and then openbox cannot open a display that Xvfb has just announced and ends at
      // once; it is started again then.
      let openbox = null;
      await waitFor(
        async () => {
          if (!openbox || openbox.child.exitCode !== null) {
            openbox = startProcess('openbox', [], { env, logFile: log('openbox') });
            started.push(openbox);
          }
          return rootProperty(env, '_NET_SUPPORTING_WM_CHECK');
        },
        { what: 'openbox to manage the screen', intervalMs: 250 },
      );
    }
    if (panel && windowManager) {
      started.push(startProcess('tint2', [], { env, logFile: log('tint2') }));
      await waitFor(() => run('xdotool', ['search', '--classname', 'tint2'], { env }), {
        what: 'the tint2 panel and tray',
      });
    }

    return { display, busAddress, env, stop: () => stopAll(started) };
  } catch (error) {
    await stopAll(started);
    throw error;
  }
}

async function rootProperty(env, name) {
  const { stdout } = await run('xprop', ['-root', name], { env });
  return !/not found|no such atom/.test(stdout);
}

async function stopAll(processes) {
  for (const proc of [...processes].reverse()) await stopProcess(proc);
}
