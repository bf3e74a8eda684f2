#!/usr/bin/env node
// Where a growing player's memory lies: the private memory of its page process, by region, over
// time, for finding what make soak's slope is made of.
//   node bench/memory-regions.mjs [--build build-test] [--state idle|playing|hidden|mini]
//                                 [--minutes 15] [--every 3] [--variants plain,collected,…]
// Each variant is a copy of the player of its own, all side by side in one session:
//   plain           as built;
//   reduced-motion  with the system's reduced-motion preference;
//   collected       with a full collection of its documents' heaps every minute (over DevTools),
//                   which tells garbage that waits for a collection from memory that is held;
//   faster-growing  with the script engine's next limit at 1.3 × what survived a collection
//                   instead of its own factor, so that it collects in full sooner;
//   bare            the state's bare page (the one make bench compares with), which tells what
//                   the engine grows by itself from what the player adds.
// The page process's regions: the engine's 4 GiB cages (the script heap's, and that of the
// document's own objects: nodes, styles, layout), its 16 GiB allocation pool, the C library's
// heap, other anonymous memory (the C library's arenas among it) and shared memory (frames,
// audio). Beside them, how much of the C library heap is the stream's own MP3 frames (the
// engine's media cache keeps what it has read of the stream in the page process). A sample is
// taken every --every minutes and written to test-artifacts/bench-memory-regions/regions.json;
// at the end a table per variant is printed.
import { closeSync, openSync, readSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { createUserHome } from '../tests/e2e/lib/player.mjs';
import { mpeg1Layer3FrameLength } from '../tests/station/audio-loop.mjs';
import { sleep } from '../tests/e2e/lib/wait.mjs';
import { runIsolated } from './lib/isolate.mjs';
import { appDocuments, pageMetrics, withPage } from './lib/page-probe.mjs';
import { mappingGroup, mappingsOfTree } from './lib/proc-tree.mjs';
import { disconnect, epochNow, launch, stop } from './lib/programs.mjs';
import { format } from './lib/report.mjs';
import { log, REPO, runInSession } from './lib/session.mjs';
import { isMiniUrl, prepareBaseline, preparePlayer, stateNamed } from './lib/states.mjs';

const { values } = parseArgs({
  options: {
    build: { type: 'string', default: 'build-test' },
    state: { type: 'string', default: 'idle' },
    minutes: { type: 'string', default: '15' },
    every: { type: 'string', default: '3' },
    variants: { type: 'string', default: 'plain,collected' },
  },
});
const VARIANTS = {
  plain: {},
  'reduced-motion': { engineFlags: '--force-prefers-reduced-motion' },
  collected: { collectEverySeconds: 60 },
  'faster-growing': {
    engineFlags: '--js-flags="--max-semi-space-size=1 --heap-growing-percent=30"',
  },
  bare: { bare: true },
};
const variants = values.variants.split(',');
const state = stateNamed(values.state);
const minutes = Number(values.minutes);
const every = Number(values.every);
if (!state || variants.some((v) => !(v in VARIANTS)) || !(minutes > 0) || !(every > 0)) {
  console.error(
    'usage: node bench/memory-regions.mjs [--build dir] [--state idle|playing|hidden|mini] ' +
      `[--minutes N] [--every N] [--variants ${Object.keys(VARIANTS).join(',')}]`,
  );
  process.exit(2);
}

const GIB = 2 ** 30;
// The C library maps its own arenas and the threads' stacks high up; the engine reserves its
// cages and pools lower down.
const LOWEST_SYSTEM_MAPPING = 0x7e00_0000_0000;

/** The region a mapping of the page process counts to, by its name (see mappingGroup). */
function regionOf({ start, name }) {
  const group = mappingGroup(name);
  if (group === '[heap]') return 'C library heap';
  if (group === 'shared memory') return group;
  if (group.startsWith('[')) return 'other';
  if (group !== 'anonymous') return 'files';
  return start >= LOWEST_SYSTEM_MAPPING ? 'other anonymous' : null; // in a cage or the pool
}

/**
 * MiB of the stream's own MP3 frames in a mapping of a process: runs of at least two frames, each
 * header followed by the next, as the stream's data lies in the buffers that hold it.
 */
function streamFramesIn({ pid, start, end }) {
  const bytes = Buffer.alloc(end - start);
  const fd = openSync(`/proc/${pid}/mem`, 'r');
  try {
    readSync(fd, bytes, 0, bytes.length, start);
  } finally {
    closeSync(fd);
  }
  let frameBytes = 0;
  for (let offset = 0; offset + 4 <= bytes.length;) {
    const length = mpeg1Layer3FrameLength(bytes, offset);
    const next = length && offset + length + 4 <= bytes.length ? offset + length : -1;
    if (next < 0 || !mpeg1Layer3FrameLength(bytes, next)) {
      offset += 1;
      continue;
    }
    frameBytes += length;
    offset = next;
  }
  return frameBytes / 2 ** 20;
}

/** The mappings of the page process (or processes) under the program `rootPid`. */
const pageProcessMappings = (rootPid) =>
  mappingsOfTree(rootPid).filter((mapping) => mapping.kind === 'renderer');

/** MiB of the stream's MP3 frames in the C library heap of the page process's `mappings`. */
function streamFramesInHeap(mappings) {
  return mappings
    .filter((mapping) => regionOf(mapping) === 'C library heap')
    .reduce((sum, mapping) => sum + streamFramesIn(mapping), 0);
}

/** Private MiB of the page process's `mappings` by region. */
function pageProcessRegions(mappings) {
  const regions = {};
  const reservations = new Map(); // 4 GiB-aligned base → { bytes mapped, private KiB }
  const add = (region, kib) => (regions[region] = (regions[region] ?? 0) + kib / 1024);
  for (const mapping of mappings) {
    const region = regionOf(mapping);
    if (region) {
      add(region, mapping.privateKib);
      continue;
    }
    const base = Math.floor(mapping.start / (4 * GIB));
    const reservation = reservations.get(base) ?? { bytes: 0, kib: 0 };
    reservation.bytes += mapping.end - mapping.start;
    reservation.kib += mapping.privateKib;
    reservations.set(base, reservation);
  }
  // The script heap's and the document heap's cages are 4 GiB each, the allocation pool 16 GiB:
  // the size mapped in a 4 GiB window tells them apart, the pool showing in the first window
  // of its four.
  for (const [base, { bytes, kib }] of reservations) {
    add(`reserved ${Math.round(bytes / GIB)} GiB at ${(base * 4).toString(16)}…`, kib);
  }
  return regions;
}

async function collectGarbage(port) {
  for (const page of await appDocuments(port)) {
    await withPage(page, (send) => send('HeapProfiler.collectGarbage'));
  }
}

const COUNTS = ['Documents', 'Nodes', 'LayoutObjects', 'JSEventListeners', 'JSHeapUsedSize'];

/** The main document's counts of live objects, as the engine keeps them. */
async function documentCounts(port) {
  const main = (await appDocuments(port)).find((page) => !isMiniUrl(page.url));
  if (!main) return {};
  const metrics = await withPage(main, pageMetrics);
  return Object.fromEntries(COUNTS.map((name) => [name, metrics[name]]));
}

function printRows(entry) {
  const names = [...new Set(entry.rows.flatMap((row) => Object.keys(row.regions)))].sort();
  console.log(`\n${entry.variant} (${state.figure}), private MiB of the page process by minute`);
  console.log(`  ${''.padEnd(30)}${entry.rows.map((r) => String(r.minute).padStart(7)).join('')}`);
  for (const name of names) {
    const cells = entry.rows.map((r) => format(r.regions[name] ?? 0, 1).padStart(7));
    console.log(`  ${name.padEnd(30)}${cells.join('')}`);
  }
  const total = (row) => Object.values(row.regions).reduce((sum, v) => sum + v, 0);
  console.log(
    `  ${'total'.padEnd(30)}${entry.rows.map((r) => format(total(r), 1).padStart(7)).join('')}`,
  );
  const frames = entry.rows.map((r) => format(r.streamFrames, 1).padStart(7));
  console.log(`  ${'of the C heap, stream frames'.padEnd(30)}${frames.join('')}`);
  const [first, last] = [entry.rows[0], entry.rows.at(-1)];
  console.log(
    `  document counts: ${JSON.stringify(first.counts)} → ${JSON.stringify(last.counts)}`,
  );
}

await runIsolated();
await runInSession(
  {
    buildDir: path.resolve(REPO, values.build),
    artifactsDir: path.resolve(REPO, 'test-artifacts/bench-memory-regions'),
    withBaseline: variants.includes('bare'),
  },
  async (session) => {
    const entries = [];
    try {
      for (const variant of variants) {
        const { engineFlags, collectEverySeconds, bare } = VARIANTS[variant];
        const run = await launch(
          bare ? session.baseline : session.player,
          createUserHome(`regions-${variant}`),
          {
            route: state.route,
            logFile: path.join(session.artifactsDir, `${variant}.log`),
            env: engineFlags ? { QTWEBENGINE_CHROMIUM_FLAGS: engineFlags } : {},
          },
        );
        const entry = { variant, run, rows: [], collector: null };
        entries.push(entry);
        await (bare ? prepareBaseline(run, state) : preparePlayer(run, state));
        await disconnect(run);
        if (collectEverySeconds) {
          entry.collector = setInterval(() => {
            collectGarbage(run.port).catch((error) => log(`${variant}: ${error.message}`));
          }, collectEverySeconds * 1000);
        }
      }
      const startedAt = epochNow();
      for (let tick = 0; tick * every <= minutes; tick++) {
        await sleep(startedAt + tick * every * 60_000 - epochNow());
        for (const entry of entries) {
          const mappings = pageProcessMappings(entry.run.pid);
          entry.rows.push({
            minute: tick * every,
            regions: pageProcessRegions(mappings),
            streamFrames: streamFramesInHeap(mappings),
            counts: await documentCounts(entry.run.port),
          });
        }
        log(`minute ${tick * every} of ${minutes}`);
        writeFileSync(
          path.join(session.artifactsDir, 'regions.json'),
          JSON.stringify(
            entries.map(({ variant, rows }) => ({ variant, rows })),
            null,
            1,
          ),
        );
      }
      entries.forEach(printRows);
    } finally {
      for (const entry of entries) {
        clearInterval(entry.collector);
        await stop(entry.run);
      }
    }
  },
);
