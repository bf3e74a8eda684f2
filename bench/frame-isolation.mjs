// What running the station's frames in page processes of their own costs: PSS of the player's
// process tree with the schedule page open, without and with --site-per-process added to the
// engine's switches, two rounds each, taking turns (a file of the end-to-end runner has two
// minutes). The program adds the switch itself since it isolates the station's frames, so the
// comparison is made with a build of the commit before that:
//   node tests/e2e/run.mjs --build <build of that commit> bench/frame-isolation.mjs
import { test } from 'node:test';
import { showPage } from '../tests/e2e/lib/navigation.mjs';
import { createUserHome, launchPlayer, stopPlayer } from '../tests/e2e/lib/player.mjs';
import { station } from '../tests/e2e/lib/station.mjs';
import { sleep, waitFor } from '../tests/e2e/lib/wait.mjs';
import { median } from './lib/report.mjs';
import { processKind, processTree, pssOfTree } from './lib/proc-tree.mjs';

const ROUNDS = 2;
const SETTLE_MS = 5_000;
const VARIANTS = [
  { name: 'frames in our process', flags: '' },
  { name: 'frames in their own process', flags: '--site-per-process' },
];

async function measure({ name, flags }, round) {
  await station.reset();
  const base = createUserHome(`frames-${round}-${name.replaceAll(' ', '-')}`);
  const user = {
    ...base,
    env: (extra = {}) =>
      base.env({
        QTWEBENGINE_CHROMIUM_FLAGS:
          `${process.env.QTWEBENGINE_CHROMIUM_FLAGS ?? ''} ${flags}`.trim(),
        ...extra,
      }),
  };
  const player = await launchPlayer(user);
  try {
    await showPage(player.main, 'schedule');
    await waitFor(async () => (await station.stats()).embedReports.length > 0, {
      what: 'the schedule frame to report',
      timeoutMs: 30_000,
    });
    await sleep(SETTLE_MS);
    const renderers = processTree(player.pid).filter((pid) => processKind(pid) === 'renderer');
    return { ...pssOfTree(player.pid), renderers: renderers.length };
  } finally {
    await stopPlayer(player);
  }
}

test('PSS of the process tree with the schedule page open', async (t) => {
  const results = Object.fromEntries(VARIANTS.map(({ name }) => [name, []]));
  for (let round = 0; round < ROUNDS; round += 1) {
    const order = round % 2 ? [...VARIANTS].reverse() : VARIANTS;
    for (const variant of order) results[variant.name].push(await measure(variant, round));
  }
  for (const [name, runs] of Object.entries(results)) {
    const mib = median(runs.map((run) => run.mib)).toFixed(1);
    const renderer = median(runs.map((run) => run.byKind.renderer ?? 0)).toFixed(1);
    t.diagnostic(
      `${name}: PSS ${mib} MiB (renderers ${renderer} MiB, ${runs[0].renderers} renderer processes); runs ${runs.map((run) => run.mib.toFixed(1)).join(', ')}`,
    );
  }
});
