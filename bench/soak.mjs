#!/usr/bin/env node
// Memory over a long listen: does the player grow while it plays?
//   SOAK_MINUTES=60 node bench/soak.mjs [--build build-test] [--artifacts test-artifacts/soak]
// Two copies of the player, each with a home of its own, play the local station's stream side by
// side for SOAK_MINUTES (60 by default): one with its main window shown on the home page, one
// hidden in the tray with the mini player open. Every 30 s the PSS of each copy's process tree
// is read from /proc, then DevTools is connected just long enough to read the JS heap of each of
// its documents (its agents would otherwise run, and hold objects, all along). The samples go to
// test-artifacts/soak/ as they are taken; at the end each state's growth is printed as the slope
// of the least-squares line through the samples after the warm-up, in MiB per hour, and again
// from the minute the engine's store of the stream holds its size (see lib/media-cache.mjs).
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { createUserHome } from '../tests/e2e/lib/player.mjs';
import { sleep } from '../tests/e2e/lib/wait.mjs';
import { foreignEngineProcesses, pssOfTree } from './lib/proc-tree.mjs';
import { disconnect, epochNow, launch, stop } from './lib/programs.mjs';
import { appDocuments, hasElement, jsHeapUsed, withPage } from './lib/page-probe.mjs';
import { format, printBudgets } from './lib/report.mjs';
import { runIsolated } from './lib/isolate.mjs';
import { log, REPO, runInSession } from './lib/session.mjs';
import { announcedBitrate, mediaCacheFullMinute } from './lib/media-cache.mjs';
import { isMiniUrl, PLAYING_IN_BAR, preparePlayer, stateNamed, STREAM } from './lib/states.mjs';
import { leastSquaresSlope } from './lib/trend.mjs';

const { values } = parseArgs({
  options: {
    build: { type: 'string', default: 'build-test' },
    artifacts: { type: 'string', default: 'test-artifacts/soak' },
  },
});
const minutes = Number(process.env.SOAK_MINUTES ?? 60);
if (!(minutes > 0)) {
  console.error(`soak: SOAK_MINUTES must be a positive number of minutes, not "${minutes}"`);
  process.exit(2);
}
const SAMPLE_EVERY_S = 30;
// Start-up, the first buffers, caches and the first round of the station's history settle in
// the first minutes; only the growth after that would go on all night. A shorter run (a trial
// of the script) keeps its second half.
const WARM_UP_MINUTES = Math.min(10, minutes / 2);
const BUDGET_MIB_PER_HOUR = 2;
const SOAK_STATES = [stateNamed('playing'), stateNamed('mini')];
const MIB = 1024 * 1024;

/** The JS heap in use of each of the program's documents (main window, mini window), in MiB. */
async function heapOfDocuments(run) {
  const heaps = {};
  let playing = false;
  for (const page of await appDocuments(run.port)) {
    const name = isMiniUrl(page.url) ? 'mini' : 'main';
    await withPage(page, async (send) => {
      heaps[name] = (await jsHeapUsed(send)) / MIB;
      if (name === 'main') playing = await hasElement(send, PLAYING_IN_BAR);
    });
  }
  return { heaps, playing };
}

async function takeSample(run, minute, ownPids) {
  const { mib, byKind, privateMib } = pssOfTree(run.pid);
  const { heaps, playing } = await heapOfDocuments(run);
  return {
    minute,
    pss: mib,
    private: privateMib,
    pssByKind: byKind,
    otherEngineProcesses: foreignEngineProcesses(...ownPids),
    heap: heaps,
    playing,
  };
}

function writeSamples(file, soaks) {
  const rows = ['state,minute,pss_mib,private_mib,main_heap_mib,mini_heap_mib,playing'];
  for (const { state, samples } of soaks) {
    for (const s of samples) {
      const cells = [s.pss, s.private, s.heap.main, s.heap.mini].map((v) =>
        v === undefined ? '' : v,
      );
      rows.push([
        state.key,
        format(s.minute, 2),
        ...cells.map((v) => v && v.toFixed(2)),
        s.playing,
      ]);
    }
  }
  writeFileSync(`${file}.csv`, `${rows.join('\n')}\n`);
  const json = soaks.map(({ state, samples }) => ({
    state: state.key,
    figure: state.figure,
    samples,
  }));
  writeFileSync(
    `${file}.json`,
    JSON.stringify({ minutes, sampleEverySeconds: SAMPLE_EVERY_S, states: json }, null, 1),
  );
}

const perHour = (samples, read, fromMinute = WARM_UP_MINUTES) =>
  leastSquaresSlope(
    samples
      .filter((s) => s.minute >= fromMinute && read(s) !== undefined)
      .map((s) => ({ x: s.minute / 60, y: read(s) })),
  );

// What the slope is once the engine's store of the stream has stopped growing, when the run goes
// on long enough after that for a line (a quarter of an hour).
function logSlopesAfterMediaCache(soaks, kbitPerSecond) {
  if (!kbitPerSecond) {
    log("the stream announces no bit rate: no slope after the engine's media cache is full");
    return;
  }
  const from = Math.ceil(mediaCacheFullMinute(kbitPerSecond));
  if (minutes < from + 15) return;
  for (const { state, samples } of soaks) {
    const pss = perHour(samples, (s) => s.pss, from);
    const own = perHour(samples, (s) => s.private, from);
    log(
      `${state.figure}, from minute ${from} (the engine's media cache full at ` +
        `${kbitPerSecond} kbit/s): PSS ${format(pss, 2)}, private memory ${format(own, 2)} MiB/hour`,
    );
  }
}

function report(soaks, kbitPerSecond) {
  const budgets = [];
  for (const { state, samples } of soaks) {
    const late = samples.filter((s) => s.minute >= WARM_UP_MINUTES);
    const pss = perHour(samples, (s) => s.pss);
    const heaps = ['main', 'mini']
      .filter((name) => late.some((s) => s.heap[name] !== undefined))
      .map(
        (name) =>
          `${name} window's JS heap ${format(
            perHour(samples, (s) => s.heap[name]),
            2,
          )}`,
      );
    const stopped = late.filter((s) => !s.playing).length;
    // Another program of the engine shares its libraries while it runs, which moves PSS (not
    // private memory) by a few MiB while it does.
    const shared = late.filter((s) => s.otherEngineProcesses > 0).length;
    log(
      `${state.figure}: PSS ${format(late[0]?.pss, 0)} → ${format(late.at(-1)?.pss, 0)} MiB, ` +
        `slope ${format(pss, 2)} MiB/hour; private memory ` +
        `${format(
          perHour(samples, (s) => s.private),
          2,
        )}, ${heaps.join(', ')} MiB/hour` +
        `${shared ? `; another program of the engine ran during ${shared} samples` : ''}` +
        `${stopped ? `; NOT PLAYING in ${stopped} samples` : ''}`,
    );
    budgets.push({
      name: `memory growth, ${state.figure}`,
      holds: late.length >= 2 && !stopped ? pss <= BUDGET_MIB_PER_HOUR : null,
      detail:
        `PSS ${format(pss, 2)} MiB/hour over ${late.length} samples from minute ` +
        `${WARM_UP_MINUTES} to ${minutes}, at most ${BUDGET_MIB_PER_HOUR} MiB/hour`,
    });
  }
  logSlopesAfterMediaCache(soaks, kbitPerSecond);
  console.log('');
  printBudgets(budgets);
}

await runIsolated();

await runInSession(
  {
    buildDir: path.resolve(REPO, values.build),
    artifactsDir: path.resolve(REPO, values.artifacts),
    withBaseline: false,
  },
  async (session) => {
    const samplesFile = path.join(session.artifactsDir, 'samples');
    log(
      `${minutes} minutes in ${SOAK_STATES.length} states side by side, a sample ` +
        `every ${SAMPLE_EVERY_S} s, the slope after minute ${WARM_UP_MINUTES}; ` +
        `samples in ${samplesFile}.csv and .json`,
    );
    const kbitPerSecond = await announcedBitrate(STREAM);
    if (kbitPerSecond) {
      log(
        `the stream announces ${kbitPerSecond} kbit/s: the engine's media cache grows until ` +
          `minute ${format(mediaCacheFullMinute(kbitPerSecond), 1)}`,
      );
    }
    const soaks = SOAK_STATES.map((state) => ({ state, samples: [], run: null }));
    try {
      for (const soak of soaks) {
        soak.run = await launch(session.player, createUserHome(`soak-${soak.state.key}`), {
          logFile: path.join(session.artifactsDir, `${soak.state.key}.player.log`),
        });
        await preparePlayer(soak.run, soak.state);
        await disconnect(soak.run);
      }
      // The copies share the engine's libraries all along: neither counts as another program.
      const ownPids = soaks.map((soak) => soak.run.pid);
      const startedAt = epochNow();
      for (let tick = 0; tick * SAMPLE_EVERY_S <= minutes * 60; tick++) {
        await sleep(startedAt + tick * SAMPLE_EVERY_S * 1000 - epochNow());
        const minute = (epochNow() - startedAt) / 60_000;
        for (const soak of soaks) soak.samples.push(await takeSample(soak.run, minute, ownPids));
        writeSamples(samplesFile, soaks);
        if (tick % 10 === 0) {
          log(
            `minute ${format(minute, 1)}: ` +
              soaks
                .map((s) => `${s.state.key} PSS ${format(s.samples.at(-1).pss, 0)} MiB`)
                .join(', '),
          );
        }
      }
    } finally {
      for (const soak of soaks) if (soak.run) await stop(soak.run);
    }
    report(soaks, kbitPerSecond);
  },
);
