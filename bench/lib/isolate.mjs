// The bench runs in a network namespace of its own when the machine allows one: its station
// server then has the fixed station port to itself (end-to-end runs on the same machine use the
// same port), and nothing the player tries to reach can leave the machine.
import { spawn, spawnSync } from 'node:child_process';
import { log } from './session.mjs';

const MARK = 'VELMIRANA_BENCH_ISOLATED';

function unshareArgs() {
  const asRoot = process.getuid?.() === 0;
  return asRoot ? ['--net'] : ['--net', '--map-root-user'];
}

function canIsolate() {
  const probe = spawnSync('unshare', [...unshareArgs(), '--', 'ip', 'link', 'set', 'lo', 'up'], {
    stdio: 'ignore',
  });
  return probe.status === 0;
}

/**
 * Runs this script again inside a new network namespace with its loopback up, and ends with that
 * run's status. Returns only when this already is that run, or when no namespace can be made
 * (then the bench shares the machine's network and waits for the station port when it is busy).
 */
export async function runIsolated() {
  if (process.env[MARK]) return;
  if (!canIsolate()) {
    log('no network namespace available; sharing the station port with other runs');
    return;
  }
  const child = spawn(
    'unshare',
    [
      ...unshareArgs(),
      '--',
      'sh',
      '-c',
      'ip link set lo up && exec "$0" "$@"',
      process.execPath,
      ...process.execArgv,
      ...process.argv.slice(1),
    ],
    { stdio: 'inherit', env: { ...process.env, [MARK]: '1' } },
  );
  // The inner run cleans up after itself on these; this process only waits for it.
  for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => child.kill(signal));
  const code = await new Promise((resolve) => child.on('exit', (status) => resolve(status ?? 1)));
  process.exit(code);
}
