#!/usr/bin/env node
// Memory over a long listen: does the player grow while it plays?
//   SOAK_MINUTES=90 node bench/soak.mjs [--build build-test] [--artifacts test-artifacts/soak]
//                                       [--baseline path/to/bench-baseline]
//                                       [--pause-and-rewind on|off] [--reduced-motion]
//   node bench/soak.mjs --report test-artifacts/soak/samples.json   (the report of a run again)
// Two copies of the player, each with a home of its own, play the local station's stream side by
// side for SOAK_MINUTES (90 by default): one with its main window shown on the home page, one
// hidden in the tray with the mini player open. The bare page (the baseline program playing the
// same stream into one canvas) plays beside them all along. Every 30 s the PSS and the private
// memory of each program's process tree are read from /proc, then DevTools is connected just long
// enough to read the JS heap of each of its documents (its agents would otherwise run, and hold
// objects, all along). The samples go to test-artifacts/soak/ as they are taken.
//
// The verdict: from the minute the engine's store of the stream holds its size (see
// lib/media-cache.mjs) to the end of a run of at least 90 minutes, the slope of the least-squares
// line through each state's private memory and through its PSS is at most 2 MiB an hour, and at
// most the bare page's slope of the same figure over the same minutes plus 1 MiB an hour. The
// engine's own growth (its store of the stream, its caches) is the bare page's as well; what the
// player adds on top is what the second limit holds down. A shorter run (a trial of the script)
// prints what it has and is too short to judge. The slope after minute 10 is printed as well.
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { createUserHome } from '../tests/e2e/lib/player.mjs';
import { sleep } from '../tests/e2e/lib/wait.mjs';
import { foreignEngineProcesses, pssOfTree } from './lib/proc-tree.mjs';
import { disconnect, epochNow, launch, stop } from './lib/programs.mjs';
import { appDocuments, hasElement, jsHeapUsed, pageValue, withPage } from './lib/page-probe.mjs';
import { format } from './lib/report.mjs';
import { runIsolated } from './lib/isolate.mjs';
import { log, REPO, runInSession } from './lib/session.mjs';
import { announcedBitrate, mediaCacheFullMinute } from './lib/media-cache.mjs';
import {
  askForReducedMotion,
  isMiniUrl,
  PLAYING_IN_BAR,
  prepareBaseline,
  pauseAndRewindIsOn,
  pauseAndRewindOption,
  preparePlayer,
  reducedMotionOption,
  ROUTES,
  stateNamed,
  STREAM,
} from './lib/states.mjs';
import { leastSquaresSlope } from './lib/trend.mjs';

const { values } = parseArgs({
  options: {
    build: { type: 'string', default: 'build-test' },
    artifacts: { type: 'string', default: 'test-artifacts/soak' },
    // A baseline program already built, used as it is instead of building it in --build.
    baseline: { type: 'string' },
    // The samples of a run (its samples.json, as far as it got): prints its report and ends.
    report: { type: 'string' },
    'pause-and-rewind': pauseAndRewindOption,
    // Every program, the bare page too, as for a user who asked the system for less motion.
    'reduced-motion': reducedMotionOption,
  },
});
const saved = values.report ? JSON.parse(readFileSync(values.report, 'utf8')) : null;
// Runs saved before the switch existed played the plain way.
const pauseAndRewind = saved
  ? (saved.pauseAndRewind ?? false)
  : pauseAndRewindIsOn(values['pause-and-rewind']);
const reducedMotion = saved ? (saved.reducedMotion ?? false) : values['reduced-motion'];
if (reducedMotion && !saved) askForReducedMotion();
// The verdict is defined on a run of this length; a shorter one is a trial.
const FULL_RUN_MINUTES = 90;
const minutes = saved?.minutes ?? Number(process.env.SOAK_MINUTES ?? FULL_RUN_MINUTES);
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
const OVER_BARE_PAGE_MIB_PER_HOUR = 1;
const SOAK_STATES = [stateNamed('playing'), stateNamed('mini')];
// Both states' bare page: it plays the stream into one 128-bar canvas.
const BARE = { key: 'bare', figure: 'bare page', route: ROUTES.canvas };
const MIB = 1024 * 1024;

/**
 * The JS heap in use of each of the program's documents (main window, mini window; the bare
 * page's one document counts as main), in MiB, and whether the program still plays.
 */
async function heapOfDocuments(soak) {
  const heaps = {};
  let playing = false;
  for (const page of await appDocuments(soak.run.port)) {
    const name = isMiniUrl(page.url) ? 'mini' : 'main';
    await withPage(page, async (send) => {
      heaps[name] = (await jsHeapUsed(send)) / MIB;
      if (name !== 'main') return;
      playing =
        soak.state === BARE
          ? (await pageValue(send, 'window.benchState?.playing')) === true
          : await hasElement(send, PLAYING_IN_BAR);
    });
  }
  return { heaps, playing };
}

async function takeSample(soak, minute, ownPids) {
  const { mib, byKind, privateMib } = pssOfTree(soak.run.pid);
  const { heaps, playing } = await heapOfDocuments(soak);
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

function writeSamples(file, soaks, kbitPerSecond) {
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
    JSON.stringify(
      {
        minutes,
        sampleEverySeconds: SAMPLE_EVERY_S,
        kbitPerSecond,
        pauseAndRewind,
        reducedMotion,
        states: json,
      },
      null,
      1,
    ),
  );
}

const from = (samples, fromMinute) => samples.filter((s) => s.minute >= fromMinute);

const perHour = (samples, read, fromMinute = WARM_UP_MINUTES) =>
  leastSquaresSlope(
    from(samples, fromMinute)
      .filter((s) => read(s) !== undefined)
      .map((s) => ({ x: s.minute / 60, y: read(s) })),
  );

/**
 * How to read PSS over the samples from `fromMinute`: another program of the engine on the
 * machine (an end-to-end run, a bench) shares its libraries and lowers PSS while it runs, so the
 * line goes through the samples taken with none running when those are most of them. Private
 * memory does not move with it.
 */
function pssReader(samples, fromMinute) {
  const window = from(samples, fromMinute);
  const alone = window.filter((s) => s.otherEngineProcesses === 0).length;
  if (alone * 2 < window.length) return (s) => s.pss;
  return (s) => (s.otherEngineProcesses === 0 ? s.pss : undefined);
}

const FIGURES = [
  { name: 'private memory', reader: () => (s) => s.private },
  { name: 'PSS', reader: pssReader },
];

/** The slope after the warm-up, as information. */
function logSlopesAfterWarmUp(soaks) {
  for (const { state, samples } of soaks) {
    const late = from(samples, WARM_UP_MINUTES);
    const heaps = ['main', 'mini']
      .filter((name) => late.some((s) => s.heap[name] !== undefined))
      .map(
        (name) =>
          `${name} JS heap ${format(
            perHour(samples, (s) => s.heap[name]),
            2,
          )}`,
      );
    const stopped = late.filter((s) => !s.playing).length;
    // Another program of the engine shares its libraries while it runs, which moves PSS (not
    // private memory) by a few MiB while it does.
    const shared = late.filter((s) => s.otherEngineProcesses > 0).length;
    log(
      `${state.figure}, from minute ${WARM_UP_MINUTES}: PSS ${format(late[0]?.pss, 0)} → ` +
        `${format(late.at(-1)?.pss, 0)} MiB, slope ${format(
          perHour(samples, (s) => s.pss),
          2,
        )}; ` +
        `private memory ${format(
          perHour(samples, (s) => s.private),
          2,
        )}, ` +
        `${heaps.join(', ')} MiB/hour` +
        `${shared ? `; another program of the engine ran during ${shared} samples` : ''}` +
        `${stopped ? `; NOT PLAYING in ${stopped} samples` : ''}`,
    );
  }
}

/**
 * Each state's private memory and PSS slopes from `fromMinute` to the end against both limits:
 * a budget line per state, with `holds` null when the run cannot judge it.
 */
function verdicts(states, bare, fromMinute, tooShort) {
  const window = (samples) => from(samples, fromMinute);
  const bareStopped = window(bare.samples).filter((s) => !s.playing).length;
  return states.map(({ state, samples }) => {
    const stopped = window(samples).filter((s) => !s.playing).length;
    const figures = FIGURES.map(({ name, reader }) => {
      const slope = perHour(samples, reader(samples, fromMinute), fromMinute);
      const bareSlope = perHour(bare.samples, reader(bare.samples, fromMinute), fromMinute);
      const limit = Math.min(BUDGET_MIB_PER_HOUR, bareSlope + OVER_BARE_PAGE_MIB_PER_HOUR);
      return { name, slope, bareSlope, limit, holds: slope <= limit };
    });
    const described = figures
      .map(
        (f) =>
          `${f.name} ${format(f.slope, 2)} (bare page ${format(f.bareSlope, 2)}; ` +
          `at most ${format(f.limit, 2)})`,
      )
      .join(', ');
    let unjudged = null;
    if (tooShort) unjudged = `too short to judge: ${tooShort}`;
    else if (stopped) unjudged = `NOT JUDGED: the player did not play in ${stopped} samples`;
    else if (bareStopped)
      unjudged = `NOT JUDGED: the bare page did not play in ${bareStopped} samples`;
    else if (figures.some((f) => !Number.isFinite(f.slope) || !Number.isFinite(f.bareSlope))) {
      unjudged = 'NOT JUDGED: too few samples in the window';
    }
    const shared = window(samples).filter((s) => s.otherEngineProcesses > 0).length;
    return {
      name: `memory growth, ${state.figure}`,
      holds: unjudged ? null : figures.every((f) => f.holds),
      unjudged,
      detail: !window(samples).length
        ? ''
        : `minutes ${fromMinute} to ${format(window(samples).at(-1)?.minute ?? minutes, 0)}, ` +
          `${window(samples).length} samples: ${described} MiB/hour; at most ` +
          `${BUDGET_MIB_PER_HOUR} MiB/hour and the bare page's + ${OVER_BARE_PAGE_MIB_PER_HOUR}` +
          `${shared ? `; another program of the engine ran during ${shared} samples (PSS's line ${shared * 2 > window(samples).length ? 'through all' : 'without them'})` : ''}`,
    };
  });
}

function report(soaks, kbitPerSecond) {
  log(`the players played with "Pause and rewind" ${pauseAndRewind ? 'on' : 'off'}`);
  if (reducedMotion) log('every program ran with the system asking for reduced motion');
  logSlopesAfterWarmUp(soaks);
  const states = soaks.filter((soak) => soak.state !== BARE);
  const bare = soaks.find((soak) => soak.state === BARE);
  let budgets;
  if (!kbitPerSecond) {
    budgets = states.map(({ state }) => ({
      name: `memory growth, ${state.figure}`,
      holds: null,
      unjudged:
        "NOT JUDGED: the stream announces no bit rate, so the engine's store of it has no known full minute",
      detail: '',
    }));
  } else {
    const fromMinute = Math.ceil(mediaCacheFullMinute(kbitPerSecond));
    // A run still going (its samples read with --report) has only the minutes sampled so far.
    const ran = Math.min(minutes, ...soaks.map(({ samples }) => samples.at(-1)?.minute ?? 0));
    let tooShort = null;
    if (ran < FULL_RUN_MINUTES - SAMPLE_EVERY_S / 60) {
      tooShort =
        `${format(ran, 0)} minutes run, the verdict takes ${FULL_RUN_MINUTES}` +
        `${ran <= fromMinute ? `; nothing after minute ${fromMinute}` : ''}`;
    }
    log(
      `the window: from minute ${fromMinute} (the engine's store of the stream full at ` +
        `${kbitPerSecond} kbit/s) to the end`,
    );
    budgets = verdicts(states, bare, fromMinute, tooShort);
  }
  console.log('');
  for (const { name, holds, unjudged, detail } of budgets) {
    const verdict = holds === null ? unjudged : holds ? 'PASS' : 'FAIL';
    console.log(`budget ${name}: ${verdict}${detail ? ` (${detail})` : ''}`);
  }
}

if (saved) {
  const all = [...SOAK_STATES, BARE];
  const soaks = saved.states.map(({ state, samples }) => ({
    state: all.find(({ key }) => key === state),
    samples,
  }));
  report(soaks, saved.kbitPerSecond);
  process.exit(0);
}

await runIsolated();

await runInSession(
  {
    buildDir: path.resolve(REPO, values.build),
    artifactsDir: path.resolve(REPO, values.artifacts),
    baselineExecutable: values.baseline,
  },
  async (session) => {
    const samplesFile = path.join(session.artifactsDir, 'samples');
    log(
      `${minutes} minutes in ${SOAK_STATES.length} states and the bare page side by side, a ` +
        `sample every ${SAMPLE_EVERY_S} s; samples in ${samplesFile}.csv and .json`,
    );
    const kbitPerSecond = await announcedBitrate(STREAM);
    if (kbitPerSecond) {
      log(
        `the stream announces ${kbitPerSecond} kbit/s: the engine's media cache grows until ` +
          `minute ${format(mediaCacheFullMinute(kbitPerSecond), 1)}`,
      );
    }
    const soaks = [...SOAK_STATES, BARE].map((state) => ({ state, samples: [], run: null }));
    try {
      for (const soak of soaks) {
        const logFile = path.join(session.artifactsDir, `${soak.state.key}.log`);
        if (soak.state === BARE) {
          soak.run = await launch(session.baseline, createUserHome('soak-bare'), {
            route: BARE.route,
            logFile,
          });
          await prepareBaseline(soak.run, BARE);
        } else {
          soak.run = await launch(session.player, createUserHome(`soak-${soak.state.key}`), {
            logFile,
          });
          await preparePlayer(soak.run, soak.state, { pauseAndRewind });
        }
        await disconnect(soak.run);
      }
      // The programs share the engine's libraries all along: none counts as another program.
      const ownPids = soaks.map((soak) => soak.run.pid);
      const startedAt = epochNow();
      for (let tick = 0; tick * SAMPLE_EVERY_S <= minutes * 60; tick++) {
        await sleep(startedAt + tick * SAMPLE_EVERY_S * 1000 - epochNow());
        const minute = (epochNow() - startedAt) / 60_000;
        for (const soak of soaks) soak.samples.push(await takeSample(soak, minute, ownPids));
        writeSamples(samplesFile, soaks, kbitPerSecond);
        if (tick % 10 === 0) {
          log(
            `minute ${format(minute, 1)}: ` +
              soaks
                .map(
                  (s) =>
                    `${s.state.key} PSS ${format(s.samples.at(-1).pss, 0)}, ` +
                    `private ${format(s.samples.at(-1).private, 0)} MiB`,
                )
                .join('; '),
          );
        }
      }
    } finally {
      for (const soak of soaks) if (soak.run) await stop(soak.run);
    }
    report(soaks, kbitPerSecond);
  },
);
