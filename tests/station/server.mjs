#!/usr/bin/env node
// The local station for tests and the demo:
//   node tests/station/server.mjs [--port 47810] [--foreign-port 47811]
// Listens on 127.0.0.1 only, prints one line when ready and ends on SIGTERM or SIGINT.
import http from 'node:http';
import { parseArgs } from 'node:util';
import { loadLoopFrames } from './audio-loop.mjs';
import { loadCounterFrames } from './counter-programme.mjs';
import { handleForeignRequest } from './foreign-origin.mjs';
import { createStationRoutes } from './station-routes.mjs';
import { createStationState } from './station-state.mjs';
import { createStreamer } from './stream.mjs';

const HOST = '127.0.0.1';

const { values } = parseArgs({
  options: {
    port: { type: 'string', default: '47810' },
    'foreign-port': { type: 'string', default: '47811' },
  },
});
const port = Number(values.port);
const foreignPort = Number(values['foreign-port']);
const origin = `http://${HOST}:${port}`;

const station = createStationState();
const serveStream = createStreamer(
  { loop: loadLoopFrames(), counter: loadCounterFrames() },
  station,
);
const stationServer = http.createServer(createStationRoutes({ station, serveStream, origin }));
const foreignServer = http.createServer((req, res) => {
  station.recordRequest('foreign', req);
  handleForeignRequest(req, res);
});

await Promise.all([listen(stationServer, port), listen(foreignServer, foreignPort)]);
console.log(`station server ready: ${origin} (foreign origin http://${HOST}:${foreignPort})`);

for (const signal of ['SIGTERM', 'SIGINT']) {
  process.on(signal, () => {
    // Live streams never end by themselves, so open connections are cut rather than awaited.
    for (const server of [stationServer, foreignServer]) {
      server.close();
      server.closeAllConnections();
    }
    process.exit(0);
  });
}

function listen(server, listenPort) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(listenPort, HOST, resolve);
  });
}
