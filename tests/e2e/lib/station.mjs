// The local station server, as the tests start and steer it.
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { readLine, startProcess, stopProcess } from './processes.mjs';
import { testProfile } from './test-profile.mjs';

const REPO = fileURLToPath(new URL('../../../', import.meta.url));

/** The station's origin that the test build of the player is pointed at. */
export const STATION_URL = testProfile.hosts.streamingApi;

export async function startStation() {
  const port = new URL(STATION_URL).port;
  const foreignPort = await freePort();
  const proc = startProcess(
    process.execPath,
    [
      path.join(REPO, 'tests/station/server.mjs'),
      '--port',
      port,
      '--foreign-port',
      String(foreignPort),
    ],
    { stdio: ['ignore', 'pipe', 'pipe'] },
  );
  proc.child.stderr.pipe(process.stderr);
  try {
    await readLine(proc, /station server ready/, 30_000, `the station server on port ${port}`);
  } catch (error) {
    await stopProcess(proc);
    throw new Error(`${error.message} (is another station server or demo using port ${port}?)`);
  }
  return {
    url: STATION_URL,
    foreignUrl: `http://127.0.0.1:${foreignPort}`,
    stop: () => stopProcess(proc),
  };
}

export function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

/** Client of the station's test controls. */
export const station = {
  url: STATION_URL,
  async stats() {
    return request('GET', '/__stats');
  },
  async control(changes) {
    return request('POST', '/__control', changes);
  },
  async reset() {
    return request('POST', '/__reset');
  },
};

async function request(method, pathname, body) {
  const response = await fetch(new URL(pathname, STATION_URL), {
    method,
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(5000),
  });
  const answer = await response.json();
  if (!response.ok) throw new Error(`station ${pathname}: ${answer.error ?? response.status}`);
  return answer;
}
