// A station page in the schedule frame that never gives its page process back: the main window
// keeps answering and the mini player keeps receiving the spectrum.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { showPage } from './lib/navigation.mjs';
import { station } from './lib/station.mjs';
import { waitForFrameReport } from './lib/station-frames.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor, withTimeout } from './lib/wait.mjs';
import { waitForMiniPage } from './lib/windows.mjs';

// Generous: a document that answers at all answers far sooner, even on a busy machine.
const ANSWER_MS = 20_000;
const FRAMES_TO_SEE = 60;

const session = usePlayer('frame-busy', { play: true });

test('with a frame in an endless loop, the main window answers and the mini spectrum moves', async (t) => {
  const { page, player } = session;
  await station.control({ embed: 'busy' });
  await showPage(page, 'schedule');
  await waitForFrameReport(
    'busy',
    (r) => r.event === 'running',
    'the busy frame to run its script',
  );

  const aside = await withTimeout(
    page.evaluate(() => Boolean(document.querySelector('aside'))),
    ANSWER_MS,
    "the main window's document to run script while the frame is busy",
  );
  assert.equal(aside, true);
  await withTimeout(
    page.evaluate(() => window.electronAPI.openMiniPlayer()),
    ANSWER_MS,
    'the main window to open the mini player',
  );
  const mini = await waitForMiniPage(player);
  await waitFor(
    () =>
      withTimeout(
        mini.evaluate(() => {
          if (!window.electronAPI) return false;
          window.__e2eFrames = 0;
          window.electronAPI.onFreqData(() => (window.__e2eFrames += 1));
          return true;
        }),
        ANSWER_MS,
        "the mini player's document to run script",
      ),
    { what: 'a spectrum counter in the mini player' },
  );
  const count = () =>
    withTimeout(
      mini.evaluate(() => ({ frames: window.__e2eFrames, at: performance.now() })),
      ANSWER_MS,
      "the mini player's document to run script while the frame is busy",
    );
  const first = await count();
  const later = await waitFor(
    async () => {
      const now = await count();
      return now.frames >= first.frames + FRAMES_TO_SEE && now;
    },
    { what: `${FRAMES_TO_SEE} more spectrum frames in the mini player`, timeoutMs: 30_000 },
  );
  const perSecond = ((later.frames - first.frames) * 1000) / (later.at - first.at);
  t.diagnostic(
    `spectrum frames reaching the mini player with a busy frame: ${perSecond.toFixed(1)}/s`,
  );
});
