#!/usr/bin/env node
// Start to first paint of several builds of the player, taking turns with each other and with
// the bare page in one run, so that each gets the same machine:
//   node bench/compare-starts.mjs [--rounds 5] [--build build-test] folder …
// Each folder holds a velmirana-fm-desktop (a copy of a build's executable is enough: the UI is
// inside it). Prints per build the medians from the exec to the first paint and from the
// document's navigation to it, the ratio of the first to the bare page's, and when after the
// navigation the document's answer ended, each of its own start marks was set and it painted.
import path from 'node:path';
import { parseArgs } from 'node:util';
import { runIsolated } from './lib/isolate.mjs';
import { playerProgram } from './lib/programs.mjs';
import { format, median } from './lib/report.mjs';
import { log, REPO, runInSession } from './lib/session.mjs';
import { timeStart } from './lib/start-timing.mjs';
import { ROUTES } from './lib/states.mjs';

const { values, positionals } = parseArgs({
  options: {
    build: { type: 'string', default: 'build-test' },
    rounds: { type: 'string', default: '5' },
  },
  allowPositionals: true,
});
if (!positionals.length) {
  console.error('usage: node bench/compare-starts.mjs [--rounds N] [--build dir] folder …');
  process.exit(2);
}
const rounds = Math.max(1, Number(values.rounds) || 1);

/** "answer ends 35, script runs 70, …, first paint 170": each phase's median over the starts. */
function phaseMedians(times) {
  const names = [...new Set(times.flatMap((t) => t.phases.map((phase) => phase.name)))];
  return names
    .map((name) => {
      const at = times.flatMap((t) => t.phases.filter((p) => p.name === name).map((p) => p.at));
      return `${name} ${format(median(at), 0)}`;
    })
    .join(', ');
}

await runIsolated();

await runInSession(
  {
    buildDir: path.resolve(REPO, values.build),
    artifactsDir: path.join(REPO, 'test-artifacts/bench-compare-starts'),
  },
  async (session) => {
    const sides = [
      { label: 'bare page', start: () => timeStart(session, session.baseline, ROUTES.line) },
      ...positionals.map((folder) => {
        const program = playerProgram(path.resolve(folder));
        return { label: folder, start: () => timeStart(session, program) };
      }),
    ];
    log('one warm-up start each');
    for (const side of sides) await side.start();
    for (const side of sides) side.times = [];
    for (let round = 0; round < rounds; round++) {
      // Each round begins with the next side, so none is always first after the bare page.
      const order = sides.map((_, i) => sides[(i + round) % sides.length]);
      for (const side of order) side.times.push(await side.start());
      log(
        `round ${round + 1}/${rounds}: ${sides.map((s) => `${s.label} ${format(s.times.at(-1).total, 0)} ms`).join(', ')}`,
      );
    }
    const bare = median(sides[0].times.map((t) => t.total));
    console.log('');
    for (const { label, times } of sides) {
      const total = median(times.map((t) => t.total));
      const painting = median(times.map((t) => t.total - t.toNavigation));
      console.log(
        `${label}: exec to first paint ${format(total, 0)} ms (${format(total / bare, 2)} × the bare page), ` +
          `navigation to first paint ${format(painting, 0)} ms, median of ${times.length}`,
      );
      console.log(`  after the navigation (medians, ms): ${phaseMedians(times)}`);
    }
  },
);
