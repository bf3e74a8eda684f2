#!/usr/bin/env node
// Speed and memory of the player, each figure against a bare page of the same engine measured in
// the same run:
//   node bench/run.mjs [--build build-test] [--quick] [--rounds N] [--only start,idle,playing,hidden,mini]
//                      [--reduced-motion] [--pause-and-rewind on|off]
//                      [--baseline path/to/bench-baseline]
// Runs under its own Xvfb desktop with the local station server, with the engine set up as in the
// end-to-end tests. The player and the baseline take turns (A B B A …), so a machine that gets
// busier or quieter during the run weighs on both sides alike.
import path from 'node:path';
import { parseArgs } from 'node:util';
import { sleep } from '../tests/e2e/lib/wait.mjs';
import { cpuBetween, cpuSnapshot, foreignEngineProcesses, pssOfTree } from './lib/proc-tree.mjs';
import { disconnect, epochNow, stop } from './lib/programs.mjs';
import { instrumentRelay, measureRelay, percentile } from './lib/relay.mjs';
import { format, median, printBudgets, printTable } from './lib/report.mjs';
import { runIsolated } from './lib/isolate.mjs';
import { timeStart } from './lib/start-timing.mjs';
import { log, REPO, runInSession } from './lib/session.mjs';
import {
  askForReducedMotion,
  checkPlayer,
  pauseAndRewindIsOn,
  pauseAndRewindOption,
  prepareBaseline,
  preparePlayer,
  reducedMotionOption,
  ROUTES,
  STATES,
} from './lib/states.mjs';

const ALL_PARTS = ['start', ...STATES.map((state) => state.key)];

const { values } = parseArgs({
  options: {
    build: { type: 'string', default: 'build-test' },
    quick: { type: 'boolean', default: false },
    rounds: { type: 'string', default: '1' },
    only: { type: 'string', default: ALL_PARTS.join(',') },
    'reduced-motion': reducedMotionOption,
    'pause-and-rewind': pauseAndRewindOption,
    // A baseline program already built, used as it is instead of building it in --build.
    baseline: { type: 'string' },
  },
});
// Both programs as a user sees them who asked the system for less motion.
if (values['reduced-motion']) askForReducedMotion();
const settings = values.quick
  ? { starts: 3, windowS: 5, settleS: 2, relayS: 3 }
  : { starts: 7, windowS: 30, settleS: 5, relayS: 10 };
const pauseAndRewind = pauseAndRewindIsOn(values['pause-and-rewind']);
const rounds = Math.max(1, Number(values.rounds) || 1);
// Each round adds as many starts as one run makes.
const startCount = settings.starts * rounds;
const parts = new Set(values.only.split(',').map((part) => part.trim()));
for (const part of parts) {
  if (!ALL_PARTS.includes(part)) {
    console.error(`bench: unknown part "${part}" (known: ${ALL_PARTS.join(', ')})`);
    process.exit(2);
  }
}

// ---- start to first paint -------------------------------------------------------------------

async function measureStarts(session) {
  const { player, baseline } = session;
  log('start to first paint: one warm-up start each');
  await timeStart(session, player);
  await timeStart(session, baseline, ROUTES.line);
  const times = { player: [], baseline: [] };
  const part = (side, read) => format(median(times[side].map(read)), 0);
  const describeStart = (side) => {
    const { total, toNavigation } = times[side].at(-1);
    return `${side} ${format(total, 0)} ms (navigation began at ${format(toNavigation, 0)} ms)`;
  };
  for (let i = 0; i < startCount; i++) {
    const order = i % 2 ? ['baseline', 'player'] : ['player', 'baseline'];
    for (const side of order) {
      times[side].push(
        side === 'player'
          ? await timeStart(session, player)
          : await timeStart(session, baseline, ROUTES.line),
      );
    }
    log(`start ${i + 1}/${startCount}: ${describeStart('player')}, ${describeStart('baseline')}`);
  }
  for (const side of ['player', 'baseline']) {
    log(
      `${side}: from exec to the document's navigation ${part(side, (t) => t.toNavigation)} ms, ` +
        `from there to the first paint ${part(side, (t) => t.total - t.toNavigation)} ms (medians)`,
    );
  }
  return {
    player: median(times.player.map((t) => t.total)),
    baseline: median(times.baseline.map((t) => t.total)),
  };
}

// ---- CPU and memory in each state ------------------------------------------------------------

/**
 * CPU over the window, and PSS sampled every second through it. DevTools is let go first: its
 * agents (network and console reporting) would otherwise run in the measured processes. PSS is
 * the median of the samples taken while no other program of the engine ran on the machine (one
 * that does shares the engine's libraries and lowers the figure); when there were none, of all.
 */
async function measureWindow(run) {
  await disconnect(run);
  const samples = [];
  const before = cpuSnapshot(run.pid);
  const startedAt = epochNow();
  for (let second = 1; second <= settings.windowS; second++) {
    await sleep(startedAt + second * 1000 - epochNow());
    if (second === settings.windowS) break;
    samples.push({ ...pssOfTree(run.pid), shared: foreignEngineProcesses(run.pid) > 0 });
  }
  const after = cpuSnapshot(run.pid);
  const seconds = (epochNow() - startedAt) / 1000;
  const alone = samples.filter((sample) => !sample.shared);
  const used = alone.length ? alone : samples;
  return {
    cpu: cpuBetween(before, after, seconds),
    pss: median(used.map((sample) => sample.mib)),
    pssByKind: used.at(-1).byKind,
    pssShared: !alone.length,
  };
}

function describe(side, state, { cpu, pss, pssByKind, pssShared }) {
  const kinds = (byKind, digits) =>
    Object.entries(byKind)
      .sort(([, a], [, b]) => b - a)
      .map(([kind, value]) => `${kind} ${format(value, digits)}`)
      .join(', ');
  log(
    `${side} ${state.key}: CPU ${format(cpu.percent)} % of a core [${kinds(cpu.byKind, 1)}]` +
      `${cpu.changed ? ' (processes came or went)' : ''}; ` +
      `PSS ${format(pss, 0)} MiB [${kinds(pssByKind, 0)}]` +
      `${pssShared ? ' (another program of the engine ran throughout)' : ''}`,
  );
}

async function measurePlayer(session, state, results) {
  const run = await session.start(session.player);
  try {
    await preparePlayer(run, state, { pauseAndRewind });
    await sleep(settings.settleS * 1000);
    const measured = await measureWindow(run);
    await checkPlayer(run, state);
    describe('player', state, measured);
    results.player[state.key].push(measured);
    if (state.key === 'mini') {
      await instrumentRelay(run.page, run.mini);
      const relay = await measureRelay(run.page, run.mini, settings.relayS);
      log(
        `relay: ${relay.arrivals} frames arrived (${format(relay.fps)}/s; ${relay.sends} sent, ` +
          `${format(relay.sendFps)}/s), ${relay.matched} matched; the mini window's clock ` +
          `${format(relay.skew, 2)} ms ahead of the main window's (±${format(relay.clockUncertainty, 2)} ms)`,
      );
      results.relay.push(relay);
    }
  } finally {
    await stop(run);
  }
}

async function measureBaseline(session, state, results) {
  const run = await session.start(session.baseline, state.route);
  try {
    await prepareBaseline(run, state);
    await sleep(settings.settleS * 1000);
    const measured = await measureWindow(run);
    describe('baseline', state, measured);
    results.baseline[state.key].push(measured);
  } finally {
    await stop(run);
  }
}

async function measureStates(session) {
  const results = { player: {}, baseline: {}, relay: [] };
  for (const state of STATES) {
    results.player[state.key] = [];
    results.baseline[state.key] = [];
  }
  let turn = 0;
  for (let round = 0; round < rounds; round++) {
    for (const state of STATES.filter(({ key }) => parts.has(key))) {
      log(`${state.figure}: ${settings.windowS} s windows (round ${round + 1} of ${rounds})`);
      const sides = [
        () => measurePlayer(session, state, results),
        () => measureBaseline(session, state, results),
      ];
      if (turn++ % 2) sides.reverse();
      for (const side of sides) await side();
    }
  }
  return results;
}

// ---- the report ------------------------------------------------------------------------------

function report(starts, states) {
  const rows = [];
  if (starts) {
    rows.push({
      figure: `start to first paint (median of ${startCount})`,
      unit: 'ms',
      digits: 0,
      value: starts.player,
      baseline: starts.baseline,
      note: 'bare window, one-line page',
    });
  }
  const measured = STATES.filter((state) => states?.player[state.key].length);
  const of = (side, key, read) => median(states[side][key].map(read));
  for (const state of measured) {
    rows.push({
      figure: `CPU, ${state.figure} (${settings.windowS} s)`,
      unit: '%',
      digits: 1,
      value: of('player', state.key, (m) => m.cpu.percent),
      baseline: of('baseline', state.key, (m) => m.cpu.percent),
      note: state.is,
      cpuOf: state.key,
    });
  }
  for (const state of measured) {
    rows.push({
      figure: `memory (PSS), ${state.figure}`,
      unit: 'MiB',
      digits: 0,
      value: of('player', state.key, (m) => m.pss),
      baseline: of('baseline', state.key, (m) => m.pss),
      note: state.is,
      memory: true,
    });
  }
  const relay = states?.relay ?? [];
  const latencies = relay.flatMap((r) => r.latencies).sort((a, b) => a - b);
  const oneFrame = 1000 / 60;
  const relayRows = relay.length
    ? {
        fps: {
          figure: 'relay to the mini window, frames per second',
          unit: '/s',
          digits: 1,
          value: median(relay.map((r) => r.fps)),
          baseline: 60,
          note: '60 frames per second',
        },
        p50: {
          figure: 'relay latency, median',
          unit: 'ms',
          digits: 1,
          value: percentile(latencies, 50),
          baseline: oneFrame,
          note: 'one frame',
        },
        p95: {
          figure: 'relay latency, 95th percentile',
          unit: 'ms',
          digits: 1,
          value: percentile(latencies, 95),
          baseline: oneFrame,
          note: 'one frame',
        },
      }
    : null;
  if (relayRows) rows.push(relayRows.fps, relayRows.p50, relayRows.p95);

  const ratio = (row) => (row ? row.value / row.baseline : NaN);
  const budgets = [];
  const atMost = (name, row, limit) =>
    budgets.push({
      name,
      holds: row ? ratio(row) <= limit : null,
      detail: `${format(ratio(row), 2)} × its baseline, at most ${limit} ×`,
    });
  const cpuBudgets = [
    ['playing', 1.5],
    ['hidden', 1.1],
    ['idle', 1.2],
  ];
  for (const [key, limit] of cpuBudgets) {
    const state = STATES.find((s) => s.key === key);
    atMost(
      `CPU ${state.figure}`,
      rows.find((r) => r.cpuOf === key),
      limit,
    );
  }
  const memory = rows.filter((r) => r.memory);
  budgets.push({
    name: 'memory in every state',
    holds: memory.length ? memory.every((r) => ratio(r) <= 1.3) : null,
    detail: `${memory.map((r) => `${r.figure.replace('memory (PSS), ', '')} ${format(ratio(r), 2)} ×`).join('; ') || 'none measured'}; at most 1.3 ×`,
  });
  atMost('start to first paint', starts ? rows[0] : null, 1.2);
  budgets.push({
    name: 'relay frame rate',
    holds: relayRows ? relayRows.fps.value >= 55 : null,
    detail: `${format(relayRows?.fps.value)} frames per second, at least 55`,
  });
  budgets.push({
    name: 'relay latency',
    holds: relayRows ? relayRows.p95.value <= 20 : null,
    detail: `95th percentile ${format(relayRows?.p95.value)} ms, at most 20 ms`,
  });

  console.log('');
  printTable(rows);
  console.log('');
  printBudgets(budgets);
}

// ---- the run ---------------------------------------------------------------------------------

await runIsolated();

await runInSession(
  {
    buildDir: path.resolve(REPO, values.build),
    artifactsDir: path.join(REPO, 'test-artifacts/bench'),
    baselineExecutable: values.baseline,
  },
  async (session) => {
    log(
      `display ${session.desktop.display}, station ${session.station.url}, ` +
        `player ${session.player.executable}, ${values.quick ? 'quick' : 'full'} run, ` +
        `logs in ${session.artifactsDir}`,
    );
    const starts = parts.has('start') ? await measureStarts(session) : null;
    const states = STATES.some(({ key }) => parts.has(key)) ? await measureStates(session) : null;
    report(starts, states);
  },
);
