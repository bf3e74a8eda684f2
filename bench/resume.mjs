#!/usr/bin/env node
// The time from a press of Play after a pause to sound, with "Pause and rewind" on (the kept
// place, no new connection) and off (a new connection to the live stream):
//   node bench/resume.mjs [--build build-test] [--presses 5]
// Sound is the player's own word for it, its relayed snapshot saying that the stream plays
// (the element's "playing" event), timed in the page from the click.
import { parseArgs } from 'node:util';
import { recordRelay, startPlaying } from '../tests/e2e/lib/in-page.mjs';
import { switchPauseAndRewind } from '../tests/e2e/lib/time-shift.mjs';
import { sleep, waitFor } from '../tests/e2e/lib/wait.mjs';
import { stop } from './lib/programs.mjs';
import { format, median } from './lib/report.mjs';
import { log, runInSession } from './lib/session.mjs';
import { firstContentfulPaint } from './lib/programs.mjs';

const { values } = parseArgs({
  options: {
    build: { type: 'string', default: 'build-test' },
    presses: { type: 'string', default: '5' },
  },
});
const presses = Math.max(1, Number(values.presses) || 5);
const PAUSED_MS = 10_000;

/** Clicks the player bar's play button in the page and answers the ms until it plays. */
function timedPlay(page) {
  return page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const button = document.querySelector('.player-bar-bg button[aria-label="Play"]');
        if (!button) return reject(new Error('no Play button in the player bar'));
        const record = window.__e2eRelay;
        const from = record.states.length;
        const started = performance.now();
        const check = () => {
          if (record.states.slice(from).some((state) => state.isPlaying)) {
            resolve(performance.now() - started);
          } else if (performance.now() - started > 30_000) {
            reject(new Error('the stream did not play within 30 s'));
          } else setTimeout(check, 5);
        };
        button.click();
        check();
      }),
  );
}

async function measure(page, label) {
  const times = [];
  for (let press = 0; press < presses; press++) {
    await page.click('.player-bar-bg button[aria-label="Pause"]');
    await waitFor(() => page.$('.player-bar-bg button[aria-label="Play"]'), {
      what: 'the player to pause',
    });
    await sleep(PAUSED_MS);
    times.push(await timedPlay(page));
    await sleep(3_000);
  }
  log(`${label}: ${times.map((ms) => format(ms, 0)).join(', ')} ms`);
  return median(times);
}

runInSession(
  { buildDir: values.build, artifactsDir: 'test-artifacts/bench-resume', withBaseline: false },
  async (session) => {
    const run = await session.start(session.player);
    try {
      await firstContentfulPaint(run.page);
      await recordRelay(run.page);
      await startPlaying(run.page);
      await sleep(5_000);
      const kept = await measure(run.page, 'pause and rewind on');
      await switchPauseAndRewind(run.page, false);
      await waitFor(() => run.page.$('.player-bar-bg button[aria-label="Pause"]'), {
        what: 'the stream to play the plain way',
        timeoutMs: 30_000,
      });
      const plain = await measure(run.page, 'pause and rewind off');
      console.log('');
      console.log('Press of Play after a 10 s pause to the stream playing (median):');
      console.log(`  pause and rewind on (the kept place):      ${format(kept, 0)} ms`);
      console.log(`  pause and rewind off (a new connection):   ${format(plain, 0)} ms`);
    } finally {
      await stop(run);
    }
  },
);
