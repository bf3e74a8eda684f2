import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { callHost, countStateRequests, latestRadioState, stateRequests } from './lib/in-page.mjs';
import { saveScreenshot } from './lib/pictures.mjs';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';
import { isMiniUrl } from './lib/windows.mjs';

// The mini player asks the main window for its state as it starts; without that it would wait for
// the next change (the next song comes every 20 s). Well within a second on an idle machine;
// `make bench` holds the relay's own figures to their budgets.
const SHOWN_WITHIN_MS = 10_000;
// 60 a second while the main window is hidden; a hidden window's throttled timers give about
// one. The bound leaves a loaded machine room and still catches that.
const MIN_FRAMES_PER_SECOND = 20;
const FRAME_COUNT_MS = 3000;
const LATENCY_PROBES = 100;

// Texts the main window sends as they are; the mini window must receive each unchanged.
const STATE_TEXTS = [
  { name: 'empty', text: '' },
  { name: 'white space only', text: ' \t\r\n  ' },
  {
    name: 'a snapshot with odd spacing and escapes',
    text: '{ "isPlaying" :true,\n\t"nowPlaying": {"title": "say \\"om\\" \\\\ \\u2014 \\n end"} }  ',
  },
  { name: 'control characters', text: 'a\u0000b\u0001c\u001fd\u007fe' },
  { name: 'Sinhala, symbols and an emoji', text: 'වෙල්මිරාන FM — ☸ “stillness” 🎵' },
  { name: 'a 200 kB text', text: `[${new Array(50_000).fill(255).join(',')}]` },
];

// Commands the main window must not obey: only the exact text "togglePlay" counts.
const FOREIGN_COMMANDS = [
  '',
  'pause',
  'play',
  'TogglePlay',
  ' togglePlay',
  'togglePlay ',
  '"togglePlay"',
];

let mini;

const session = usePlayer('mini', {
  mainWindow: true,
  relay: { askAsMiniPlayer: false },
  play: { withTitle: true },
});

/** What the mini view shows: the play button's state and the title line. */
function miniView(page) {
  return page.evaluate(() => {
    const play = document.querySelector('button[aria-label="Pause"], button[aria-label="Play"]');
    return {
      button: play?.getAttribute('aria-label') ?? null,
      title: document.querySelector('p')?.textContent ?? null,
    };
  });
}

/** Installs a recorder of the texts that reach `page` through onRadioState, and waits until it is live. */
async function recordStateTexts(page, sender) {
  await page.evaluate(() => {
    window.__e2eStateTexts = [];
    window.electronAPI.onRadioState((text) =>
      window.__e2eStateTexts.push({ text, at: performance.timeOrigin + performance.now() }),
    );
  });
  await waitFor(
    async () => {
      await sender.evaluate(() => window.electronAPI.broadcastRadioState('probe'));
      return page.evaluate(() => window.__e2eStateTexts.some(({ text }) => text === 'probe'));
    },
    { what: 'the mini window to receive state texts', intervalMs: 200 },
  );
}

function percentile(sorted, fraction) {
  return sorted[Math.min(sorted.length - 1, Math.ceil(fraction * sorted.length) - 1)];
}

describe('the mini player mirrors the main window', () => {
  test('opened while the main window plays, it asks for the state and shows it and the title', async (t) => {
    const { nowPlaying } = await latestRadioState(session.page);
    await countStateRequests(session.page);
    const startedAt = Date.now();
    await session.page.evaluate(() => window.electronAPI.openMiniPlayer());
    const target = await waitFor(
      () =>
        session.player.browser
          .targets()
          .find((candidate) => candidate.type() === 'page' && isMiniUrl(candidate.url())),
      { what: 'the mini player document', intervalMs: 20 },
    );
    mini = await target.page();
    const shown = await waitFor(
      async () => {
        const view = await miniView(mini).catch(() => null);
        return view?.button === 'Pause' && view.title === nowPlaying.title && view;
      },
      {
        what: `the mini view to show "Pause" and "${nowPlaying.title}"`,
        intervalMs: 20,
        timeoutMs: SHOWN_WITHIN_MS,
      },
    );
    const elapsedMs = Date.now() - startedAt;
    t.diagnostic(`the mini player showed ${JSON.stringify(shown)} ${elapsedMs} ms after opening`);
    assert.ok(
      (await stateRequests(session.page)) >= 1,
      'the mini player never asked for the state',
    );
  });

  test('state texts from the main window arrive unchanged, character for character', async () => {
    await recordStateTexts(mini, session.page);
    for (const { text } of STATE_TEXTS) {
      await session.page.evaluate((value) => window.electronAPI.broadcastRadioState(value), text);
    }
    const sent = new Set(STATE_TEXTS.map(({ text }) => text));
    const received = await waitFor(
      async () => {
        const texts = await mini.evaluate(() => window.__e2eStateTexts.map(({ text }) => text));
        const ours = texts.filter((text) => sent.has(text));
        return ours.length >= STATE_TEXTS.length && ours;
      },
      { what: `${STATE_TEXTS.length} state texts in the mini window` },
    );
    assert.deepEqual(
      received.map((text) => STATE_TEXTS.find((entry) => entry.text === text).name),
      STATE_TEXTS.map(({ name }) => name),
    );
    // The last snapshot-like text changed the mirror; the main window's answer puts it right.
    await callHost(session.page, 'request_radio_state');
    await waitFor(async () => (await miniView(mini)).button === 'Pause', {
      what: 'the mini view to show the main window’s state again',
    });
  });

  test('a "radio-execute" text other than "togglePlay" changes nothing', async () => {
    const before = await station.stats();
    await session.page.evaluate(async () => {
      const host = await window.__host;
      window.__e2eCommands = [];
      host.event.connect((name, payload) => {
        if (name === 'radio-execute') window.__e2eCommands.push(JSON.parse(payload));
      });
    });
    for (const command of FOREIGN_COMMANDS) {
      await mini.evaluate((cmd) => window.electronAPI.sendRadioCommand(cmd), command);
    }
    // The main window's own handler was connected first, so it has seen each command once ours has.
    await waitFor(
      async () =>
        (await session.page.evaluate(() => window.__e2eCommands.length)) ===
        FOREIGN_COMMANDS.length,
      { what: 'the commands to reach the main window' },
    );
    const statesBefore = await session.page.evaluate(() => window.__e2eRelay.states.length);
    await callHost(session.page, 'request_radio_state');
    await waitFor(
      async () =>
        (await session.page.evaluate(() => window.__e2eRelay.states.length)) > statesBefore,
      { what: 'a fresh snapshot from the main window' },
    );
    const { isPlaying, isLoading } = await latestRadioState(session.page);
    const after = await station.stats();
    assert.deepEqual(
      { isPlaying, isLoading, streamsOpen: after.streamsOpen, streamsTotal: after.streamsTotal },
      { isPlaying: true, isLoading: false, streamsOpen: 1, streamsTotal: before.streamsTotal },
    );
  });

  test('spectrum frames and state texts cross the relay fast enough while the main window is hidden', async (t) => {
    assert.equal(
      await session.page.evaluate(() => document.visibilityState),
      'hidden',
      'the main window is not hidden while the mini player is open',
    );
    const framesPerSecond = await mini.evaluate(async (countMs) => {
      let frames = 0;
      let firstFrame;
      const listening = new Promise((resolve) => (firstFrame = resolve));
      window.electronAPI.onFreqData(() => {
        frames += 1;
        firstFrame();
      });
      // Counted from the first frame that reaches this listener.
      await listening;
      const startFrames = frames;
      const startedAt = performance.now();
      await new Promise((resolve) => setTimeout(resolve, countMs));
      return ((frames - startFrames) * 1000) / (performance.now() - startedAt);
    }, FRAME_COUNT_MS);

    await mini.evaluate(() => (window.__e2eStateTexts.length = 0));
    await session.page.evaluate(async (count) => {
      // Each send waits for the host's answer, so the probes need no timer of the hidden page.
      for (let i = 0; i < count; i += 1) {
        await window.electronAPI.broadcastRadioState(
          `latency ${i} ${performance.timeOrigin + performance.now()}`,
        );
      }
    }, LATENCY_PROBES);
    const latencies = await waitFor(
      async () => {
        const texts = await mini.evaluate(() => window.__e2eStateTexts);
        const probes = texts.filter(({ text }) => text.startsWith('latency '));
        return (
          probes.length === LATENCY_PROBES &&
          probes.map(({ text, at }) => at - Number(text.split(' ')[2])).sort((a, b) => a - b)
        );
      },
      { what: `${LATENCY_PROBES} latency probes in the mini window` },
    );
    t.diagnostic(
      `spectrum frames reaching the mini window: ${framesPerSecond.toFixed(1)} per second`,
    );
    t.diagnostic(
      `relay latency main → mini over ${LATENCY_PROBES} texts: median ${percentile(latencies, 0.5).toFixed(1)} ms, 95th percentile ${percentile(latencies, 0.95).toFixed(1)} ms`,
    );
    assert.ok(
      framesPerSecond >= MIN_FRAMES_PER_SECOND,
      `${framesPerSecond.toFixed(1)} frames per second`,
    );
  });

  test('the mini player’s play button pauses the main window’s stream, which keeps its place', async () => {
    await saveScreenshot(session.player, 'mini-playing');
    await mini.click('button[aria-label="Pause"]');
    await waitFor(async () => (await latestRadioState(session.page))?.isPlaying === false, {
      what: 'the main window to say that its stream paused',
    });
    await waitFor(async () => (await miniView(mini)).button === 'Play', {
      what: 'the mini view to show "Play"',
    });
    // The paused place falls behind live, and the mini player says so beside its Go Live.
    await waitFor(
      () => mini.evaluate(() => /\d:\d\d behind live/i.test(document.body.textContent)),
      { what: 'the mini view to say how far behind live it is', timeoutMs: 20_000 },
    );
    assert.equal((await mini.$x('//button[normalize-space(.)="Go Live"]')).length, 1);
  });
});
