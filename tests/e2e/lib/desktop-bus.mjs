// The player as the desktop's session bus sees it: MPRIS through playerctl and gdbus, and a
// notification server of our own that records what it is asked to show.
import { execFile } from 'node:child_process';
import path from 'node:path';
import { promisify } from 'node:util';
import { readLine, startProcess, stopProcess } from './processes.mjs';
import { waitFor } from './wait.mjs';

const run = promisify(execFile);
export const MPRIS_NAME = 'org.mpris.MediaPlayer2.velmirana';
const MPRIS_PATH = '/org/mpris/MediaPlayer2';

/** playerctl for our player; resolves with its trimmed output. */
export async function playerctl(...args) {
  const { stdout } = await run('playerctl', ['--player=velmirana', ...args], { timeout: 5000 });
  return stdout.trim();
}

/** The names of the MPRIS players on the bus, as playerctl lists them. */
export async function mprisPlayers() {
  try {
    const { stdout } = await run('playerctl', ['--list-all'], { timeout: 5000 });
    return stdout.split('\n').filter(Boolean);
  } catch {
    return [];
  }
}

/** Calls an MPRIS method (e.g. "org.mpris.MediaPlayer2.Raise") with gdbus. */
export async function callMpris(method, ...args) {
  const { stdout } = await run(
    'gdbus',
    [
      'call',
      '--session',
      '--dest',
      MPRIS_NAME,
      '--object-path',
      MPRIS_PATH,
      '--method',
      method,
      ...args,
    ],
    { timeout: 5000 },
  );
  return stdout.trim();
}

/** All properties of an MPRIS interface, as gdbus prints them (GVariant text). */
export function mprisProperties(iface) {
  return callMpris('org.freedesktop.DBus.Properties.GetAll', iface);
}

/**
 * Follows `playerctl --follow` for `field` (e.g. "status"): its lines come from the player's
 * PropertiesChanged signals. Returns { lines, stop }.
 */
export function followPlayer(field) {
  const proc = startProcess('playerctl', ['--player=velmirana', '--follow', field], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const lines = [];
  proc.child.stdout.setEncoding('utf8');
  proc.child.stdout.on('data', (chunk) => lines.push(...chunk.split('\n').filter(Boolean)));
  return { lines, stop: () => stopProcess(proc) };
}

/**
 * Follows the signals of the player's object with `gdbus monitor`: `lines` holds each as gdbus
 * prints it. Resolves once gdbus watches the player's name. Returns { lines, stop }.
 */
export async function watchMprisSignals() {
  const proc = startProcess(
    'gdbus',
    ['monitor', '--session', '--dest', MPRIS_NAME, '--object-path', MPRIS_PATH],
    { stdio: ['ignore', 'pipe', 'ignore'] },
  );
  const lines = [];
  proc.child.stdout.setEncoding('utf8');
  proc.child.stdout.on('data', (chunk) => lines.push(...chunk.split('\n').filter(Boolean)));
  await waitFor(() => lines.some((line) => line.includes(`${MPRIS_NAME} is owned by`)), {
    what: 'gdbus monitor to watch the player',
  });
  return { lines, stop: () => stopProcess(proc) };
}

/** The positions (µs) that the Seeked signals among `lines` of watchMprisSignals carried. */
export function seekedPositions(lines) {
  return lines.flatMap((line) => {
    const found = /\.Player\.Seeked \((?:int64 )?(-?\d+),?\)/.exec(line);
    return found ? [Number(found[1])] : [];
  });
}

/**
 * Starts the tests' notification server; `shown` holds each notification as it arrives,
 * `capabilitiesAsked` how often a client asked what the server can do. With `bodyMarkup` the
 * server says that it renders markup in the body.
 */
export async function startNotificationServer({ bodyMarkup = false } = {}) {
  const executable = path.resolve(process.env.E2E_BUILD_DIR, 'e2e_notification_server');
  const proc = startProcess(executable, bodyMarkup ? ['--body-markup'] : [], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  await readLine(proc, /notification server ready/, 10_000, 'the notification server');
  const server = { shown: [], capabilitiesAsked: 0, stop: () => stopProcess(proc) };
  let buffered = '';
  proc.child.stdout.on('data', (chunk) => {
    buffered += chunk;
    const lines = buffered.split('\n');
    buffered = lines.pop();
    for (const line of lines) {
      if (line.startsWith('{')) server.shown.push(JSON.parse(line));
      const asked = /^capabilities asked (\d+)$/.exec(line);
      if (asked) server.capabilitiesAsked = Number(asked[1]);
    }
  });
  return server;
}
