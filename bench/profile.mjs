#!/usr/bin/env node
// Where a state's CPU goes, for finding the cause of a figure of bench/run.mjs:
//   node bench/profile.mjs [--build build-test] [--program player|baseline] [--state idle]
//                          [--seconds 10] [--tool perf|trace|variants|memory]
//                          [--chromium-flags=--some-switch]
// perf: samples every process of the program's tree (flat, by thread name and library, then by
//       symbol); the engine's own code has no symbols, Qt's and the system's do.
// trace: the engine's tracing over DevTools (all its processes), summed by thread and event.
// variants: the CPU of the state with one style feature of the document switched off at a time
//       (from DevTools, nothing in the product changes), to tell what the cost is made of.
// memory: PSS of the player and of the baseline in the state, side by side by kind of process
//       and mapping, and the player's composited layers (each holds tiles of its own).
// The raw data stays in test-artifacts/bench-profile/ for a closer look (perf report,
// chrome://tracing or Perfetto).
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { sleep } from '../tests/e2e/lib/wait.mjs';
import { cpuBetween, cpuSnapshot, processTree, pssByMapping, pssOfTree } from './lib/proc-tree.mjs';
import { connect, disconnect, epochNow, stop } from './lib/programs.mjs';
import { runIsolated } from './lib/isolate.mjs';
import { log, REPO, runInSession } from './lib/session.mjs';
import { prepareBaseline, preparePlayer, stateNamed } from './lib/states.mjs';

const { values } = parseArgs({
  options: {
    build: { type: 'string', default: 'build-test' },
    program: { type: 'string', default: 'player' },
    state: { type: 'string', default: 'idle' },
    seconds: { type: 'string', default: '10' },
    tool: { type: 'string', default: 'perf' },
    // Engine switches for the program, to try a remedy (e.g. "--process-per-site").
    'chromium-flags': { type: 'string', default: '' },
  },
});
const state = stateNamed(values.state);
const seconds = Number(values.seconds);
const TOOLS = ['perf', 'trace', 'variants', 'memory'];
if (!state || !['player', 'baseline'].includes(values.program) || !TOOLS.includes(values.tool)) {
  console.error(
    'usage: node bench/profile.mjs [--build dir] [--program player|baseline] ' +
      '[--state idle|playing|hidden|mini] [--seconds N] [--tool perf|trace|variants|memory] ' +
      '[--chromium-flags "..."]',
  );
  process.exit(2);
}
const artifactsDir = path.join(REPO, 'test-artifacts/bench-profile');
const name = `${values.program}-${state.key}`;

function perf(pid) {
  const data = path.join(artifactsDir, `${name}.perf.data`);
  const pids = processTree(pid).join(',');
  execFileSync(
    'perf',
    ['record', '-q', '-F', '499', '-p', pids, '-o', data, '--', 'sleep', String(seconds)],
    {
      stdio: ['ignore', 'ignore', 'inherit'],
    },
  );
  const report = (sort, lines) =>
    execFileSync(
      'perf',
      ['report', '--stdio', '-q', '-i', data, '--sort', sort, '--percent-limit', '0.7'],
      {
        encoding: 'utf8',
        maxBuffer: 64 << 20,
        stdio: ['ignore', 'pipe', 'ignore'],
      },
    )
      .split('\n')
      .filter((line) => line.trim())
      .slice(0, lines)
      .join('\n');
  console.log(`\n== ${name}: share of samples by thread and library ==\n${report('comm,dso', 40)}`);
  console.log(`\n== ${name}: by thread and symbol ==\n${report('comm,dso,sym', 60)}`);
  log(`perf data in ${data}`);
}

const TRACE_CATEGORIES = [
  'toplevel',
  'benchmark',
  'blink',
  'cc',
  'viz',
  'gpu',
  'v8',
  'v8.execute',
  'ipc',
  'mojom',
  'audio',
  'media',
  'devtools.timeline',
  'disabled-by-default-devtools.timeline',
];

async function trace(run) {
  const cdp = await run.browser.target().createCDPSession();
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', {
    transferMode: 'ReturnAsStream',
    tracingBackend: process.env.BENCH_TRACE_BACKEND ?? 'auto',
    traceConfig: {
      includedCategories: TRACE_CATEGORIES,
      recordMode: process.env.BENCH_TRACE_MODE ?? 'recordUntilFull',
    },
  });
  await sleep(seconds * 1000);
  await cdp.send('Tracing.end');
  const { stream } = await complete;
  let text = '';
  for (;;) {
    const chunk = await cdp.send('IO.read', { handle: stream, size: 1 << 20 });
    text += chunk.base64Encoded ? Buffer.from(chunk.data, 'base64').toString('utf8') : chunk.data;
    if (chunk.eof) break;
  }
  await cdp.send('IO.close', { handle: stream });
  const file = path.join(artifactsDir, `${name}.trace.json`);
  writeFileSync(file, text);
  summariseTrace(JSON.parse(text));
  log(`trace in ${file}`);
}

/** Wall time of complete events, by thread and name (nested events are counted in their own row). */
function summariseTrace(parsed) {
  const events = Array.isArray(parsed) ? parsed : parsed.traceEvents;
  const threads = new Map();
  const processes = new Map();
  for (const event of events) {
    if (event.ph !== 'M') continue;
    if (event.name === 'thread_name') threads.set(`${event.pid}:${event.tid}`, event.args.name);
    if (event.name === 'process_name') processes.set(event.pid, event.args.name);
  }
  const totals = new Map();
  const begins = new Map();
  const add = (event, microseconds) => {
    const thread = threads.get(`${event.pid}:${event.tid}`) ?? event.tid;
    const key = `${processes.get(event.pid) ?? event.pid} / ${thread} / ${event.name}`;
    const entry = totals.get(key) ?? { us: 0, count: 0 };
    entry.us += microseconds;
    entry.count += 1;
    totals.set(key, entry);
  };
  for (const event of events) {
    if (event.ph === 'X' && event.dur) add(event, event.dur);
    const stack = `${event.pid}:${event.tid}:${event.name}`;
    if (event.ph === 'B') begins.set(stack, event.ts);
    if (event.ph === 'E' && begins.has(stack)) {
      add(event, event.ts - begins.get(stack));
      begins.delete(stack);
    }
  }
  const rows = [...totals.entries()].sort(([, a], [, b]) => b.us - a.us).slice(0, 45);
  console.log(`\n== ${name}: trace, ms per second of wall time, by process / thread / event ==`);
  for (const [key, { us, count }] of rows) {
    console.log(
      `${(us / 1000 / seconds).toFixed(2).padStart(8)} ms/s ${String(Math.round(count / seconds)).padStart(5)}/s  ${key}`,
    );
  }
}

await runIsolated();

// Variants: style sheets and scripts put into the main window's document from DevTools.
const CSS = {
  grain: '.grain-overlay { background-image: none !important; }',
  marquee: '.marquee-text { animation: none !important; }',
  pulses: '.animate-pulse { animation: none !important; }',
  blur: '[class*="blur-"] { filter: none !important; }',
  animations: '*, *::before, *::after { animation: none !important; }',
  transitions: '*, *::before, *::after { transition: none !important; }',
  canvases: 'canvas { visibility: hidden !important; }',
  slides: '[role="group"] { transition: none !important; }',
};
const SCRIPT = {
  noRelay: `{
    const api = window.electronAPI;
    window.__benchSend ??= api.broadcastFreqData;
    api.broadcastFreqData = () => Promise.resolve();
  }`,
  relay: 'if (window.__benchSend) window.electronAPI.broadcastFreqData = window.__benchSend;',
};

// [label, style sheets, script]
const VARIANTS = {
  idle: [
    ['as built', []],
    ['no film grain', ['grain']],
    ['no scrolling notices', ['marquee']],
    ['no pulsing dots', ['pulses']],
    ['no CSS animations', ['animations']],
    ['… and no carousel transitions', ['animations', 'slides']],
    ['no CSS animations or transitions', ['animations', 'transitions']],
    ['as built, again', []],
  ],
  playing: [
    ['as built', []],
    ['no film grain', ['grain']],
    ['no blur filters', ['blur']],
    ['no CSS animations', ['animations']],
    ['spectrum canvases hidden', ['canvases']],
    ['… and no CSS animations', ['canvases', 'animations']],
    ['as built, again', []],
  ],
  hidden: [
    ['as built', []],
    ['spectrum frames not relayed', [], SCRIPT.noRelay],
    ['as built, again', [], SCRIPT.relay],
  ],
  mini: [
    ['as built', []],
    ['spectrum frames not relayed', [], SCRIPT.noRelay],
    ['as built, again', [], SCRIPT.relay],
  ],
};

/** Animation frames per second that the document gets, over `ms`. */
function frameRate(page, ms = 3000) {
  return page.evaluate(
    (span) =>
      new Promise((resolve) => {
        let frames = 0;
        const started = performance.now();
        const resolveRate = () => resolve((frames * 1000) / (performance.now() - started));
        // A hidden document gets no frames at all.
        const fallback = setTimeout(resolveRate, span + 1000);
        window.requestAnimationFrame(function count() {
          frames += 1;
          if (performance.now() - started < span) window.requestAnimationFrame(count);
          else {
            clearTimeout(fallback);
            resolveRate();
          }
        });
      }),
    ms,
  );
}

/** Share of the document's main thread spent in tasks and in script, over `ms`. */
async function mainThreadLoad(page, ms = 3000) {
  const cdp = await page.target().createCDPSession();
  await cdp.send('Performance.enable');
  const read = async () =>
    Object.fromEntries(
      (await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]),
    );
  const before = await read();
  await sleep(ms);
  const after = await read();
  await cdp.detach();
  const share = (name) => (100 * (after[name] - before[name])) / (ms / 1000);
  return { task: share('TaskDuration'), script: share('ScriptDuration') };
}

async function variants(run) {
  const results = [];
  for (const [label, sheets, script] of VARIANTS[state.key]) {
    await run.page.evaluate(
      (text) => {
        document.getElementById('bench-variant')?.remove();
        const style = document.createElement('style');
        style.id = 'bench-variant';
        style.textContent = text;
        document.head.append(style);
      },
      sheets.map((sheet) => CSS[sheet]).join('\n'),
    );
    if (script) await run.page.evaluate(script);
    await sleep(1500);
    const [fps, load] = await Promise.all([frameRate(run.page), mainThreadLoad(run.page)]);
    const heap = await run.page.evaluate(() => performance.memory.usedJSHeapSize / 2 ** 20);
    await disconnect(run);
    const before = cpuSnapshot(run.pid);
    const startedAt = epochNow();
    await sleep(seconds * 1000);
    const cpu = cpuBetween(before, cpuSnapshot(run.pid), (epochNow() - startedAt) / 1000);
    const pss = pssOfTree(run.pid).mib;
    await connect(run);
    const kinds = Object.entries(cpu.byKind)
      .filter(([, value]) => value >= 0.5)
      .sort(([, a], [, b]) => b - a)
      .map(([kind, value]) => `${kind} ${value.toFixed(1)}`)
      .join(', ');
    results.push(
      `${cpu.percent.toFixed(1).padStart(6)} % ${fps.toFixed(0).padStart(4)}/s ` +
        `${load.task.toFixed(0).padStart(4)} % ${load.script.toFixed(0).padStart(4)} % ` +
        `${pss.toFixed(0).padStart(4)} MiB ${heap.toFixed(1).padStart(5)} MiB  ` +
        `${label.padEnd(44)} [${kinds}]`,
    );
    log(results.at(-1));
  }
  console.log(
    `\n== ${name}, by variant: CPU (% of a core over ${seconds} s), animation frames per second, ` +
      `the document's main thread busy and in script (%), PSS of the tree, JS heap of the ` +
      `document ==\n${results.join('\n')}`,
  );
}

/** The document's composited layers: size, whether it draws, why it is composited. */
async function compositedLayers(page) {
  const cdp = await page.target().createCDPSession();
  const tree = new Promise((resolve) =>
    cdp.on('LayerTree.layerTreeDidChange', ({ layers }) => layers && resolve(layers)),
  );
  await cdp.send('LayerTree.enable');
  const layers = await tree;
  const described = [];
  for (const layer of layers) {
    const { compositingReasonIds = [] } = await cdp
      .send('LayerTree.compositingReasons', { layerId: layer.layerId })
      .catch(() => ({}));
    const node = layer.backendNodeId
      ? await cdp
          .send('DOM.describeNode', { backendNodeId: layer.backendNodeId })
          .then(({ node: { localName, attributes = [] } }) => {
            const classes = attributes[attributes.indexOf('class') + 1] ?? '';
            return `${localName}${attributes.includes('class') ? `.${classes.split(' ').slice(0, 4).join('.')}` : ''}`;
          })
          .catch(() => '')
      : '';
    described.push({ ...layer, reasons: compositingReasonIds.join(', '), node });
  }
  await cdp.detach();
  return described;
}

async function memory(session, flags) {
  const env = flags ? { QTWEBENGINE_CHROMIUM_FLAGS: flags } : {};
  const settled = async (run) => {
    await disconnect(run);
    await sleep(Math.max(5, seconds) * 1000);
    const groups = pssByMapping(run.pid);
    await connect(run);
    return groups;
  };
  const player = await session.start(session.player, undefined, env);
  let playerGroups;
  let layers;
  try {
    await preparePlayer(player, state);
    playerGroups = await settled(player);
    layers = await compositedLayers(state.key === 'mini' ? player.mini : player.page);
  } finally {
    await stop(player);
  }
  const baseline = await session.start(session.baseline, state.route, env);
  let baselineGroups;
  try {
    await prepareBaseline(baseline, state);
    baselineGroups = await settled(baseline);
  } finally {
    await stop(baseline);
  }
  const total = (groups) => Object.values(groups).reduce((sum, value) => sum + value, 0);
  const keys = new Set([...Object.keys(playerGroups), ...Object.keys(baselineGroups)]);
  const rows = [...keys]
    .map((key) => [key, playerGroups[key] ?? 0, baselineGroups[key] ?? 0])
    .sort((a, b) => b[1] - b[2] - (a[1] - a[2]));
  const mib = (value) => value.toFixed(1).padStart(7);
  console.log(
    `\n== ${state.key}: PSS in MiB, player − baseline, player, baseline, by process and mapping ==`,
  );
  console.log(
    `${mib(total(playerGroups) - total(baselineGroups))} ${mib(total(playerGroups))} ${mib(total(baselineGroups))}  all`,
  );
  for (const [key, ours, theirs] of rows.slice(0, 20)) {
    console.log(`${mib(ours - theirs)} ${mib(ours)} ${mib(theirs)}  ${key}`);
  }
  let area = 0;
  console.log(
    `\n== ${state.key}: the player's composited layers (${state.key === 'mini' ? 'mini' : 'main'} window) ==`,
  );
  for (const layer of layers) {
    if (layer.drawsContent) area += layer.width * layer.height;
    console.log(
      `${`${layer.width}×${layer.height}`.padStart(11)} ${layer.drawsContent ? 'draws' : '     '} ${layer.reasons} ${layer.node}`,
    );
  }
  console.log(
    `${layers.length} layers; the drawing ones cover ${(area / (1280 * 800)).toFixed(1)} windows of 1280×800`,
  );
}

async function profileOne(session, flags) {
  const run = await session.start(
    session[values.program],
    values.program === 'baseline' ? state.route : undefined,
    flags ? { QTWEBENGINE_CHROMIUM_FLAGS: flags } : {},
  );
  try {
    if (values.program === 'player') await preparePlayer(run, state);
    else await prepareBaseline(run, state);
    await sleep(3000);
    log(`${name}: ${values.tool} over ${seconds} s`);
    if (values.tool === 'perf') perf(run.pid);
    else if (values.tool === 'trace') await trace(run);
    else await variants(run);
  } finally {
    await stop(run);
  }
}

await runInSession(
  { buildDir: path.resolve(REPO, values.build), artifactsDir },
  async (session) => {
    const flags = values['chromium-flags'];
    if (values.tool === 'memory') await memory(session, flags);
    else await profileOne(session, flags);
  },
);
