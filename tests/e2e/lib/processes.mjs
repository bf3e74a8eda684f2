// Child processes of the tests. Each is started in its own process group, so that ending it by
// its pid also ends what it started (the webview's helper processes, for example).
import { spawn } from 'node:child_process';
import { openSync } from 'node:fs';
import { withTimeout } from './wait.mjs';

const STOP_GRACE_MS = 3000;

/**
 * Starts `command` with its output appended to `logFile` (or piped when `logFile` is omitted).
 * Returns { pid, child, exited } where `exited` resolves to { code, signal }.
 */
export function startProcess(command, args, { env, logFile, stdio } = {}) {
  const out = logFile ? openSync(logFile, 'a') : 'pipe';
  const child = spawn(command, args, {
    env,
    detached: true,
    stdio: stdio ?? ['ignore', out, out],
  });
  const exited = new Promise((resolve, reject) => {
    child.once('error', reject);
    child.once('exit', (code, signal) => resolve({ code, signal }));
  });
  // A failed spawn is reported through `exited`; the rejection must not go unhandled meanwhile.
  exited.catch(() => {});
  return { pid: child.pid, child, exited };
}

/** Ends a process started by startProcess: SIGTERM to its group, SIGKILL after a grace period. */
export async function stopProcess(proc) {
  if (!proc?.pid || proc.child.exitCode !== null || proc.child.signalCode !== null) return;
  signalGroup(proc.pid, 'SIGTERM');
  try {
    await withTimeout(proc.exited, STOP_GRACE_MS, `pid ${proc.pid} to end after SIGTERM`);
  } catch {
    signalGroup(proc.pid, 'SIGKILL');
    await withTimeout(proc.exited, STOP_GRACE_MS, `pid ${proc.pid} to end after SIGKILL`).catch(
      () => {},
    );
  }
  // Helpers of the process may outlive it for a moment; the group is ended with it.
  signalGroup(proc.pid, 'SIGKILL');
}

function signalGroup(pid, signal) {
  try {
    process.kill(-pid, signal);
  } catch {
    // The group is already gone.
  }
}

/** Resolves with the first line of `proc`'s stdout that matches `pattern`. */
export function readLine(proc, pattern, timeoutMs, what) {
  let buffered = '';
  const found = new Promise((resolve, reject) => {
    proc.child.stdout.setEncoding('utf8');
    proc.child.stdout.on('data', (chunk) => {
      buffered += chunk;
      const line = buffered.split('\n').find((candidate) => pattern.test(candidate));
      if (line !== undefined) resolve(line);
    });
    proc.exited.then(({ code, signal }) =>
      reject(
        new Error(
          `${what}: process ended (code ${code}, signal ${signal}) before printing ${pattern}`,
        ),
      ),
    );
  });
  return withTimeout(found, timeoutMs, what);
}
