// Sound from a station page in the schedule frame: only after a press inside the frame, and it
// stops when the listener pauses our stream. Our own stream plays on meanwhile.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { clickPlayButton, latestRadioState } from './lib/in-page.mjs';
import { PAGES, SIDEBAR, clickButton, showPage } from './lib/navigation.mjs';
import { station } from './lib/station.mjs';
import { clickInScheduleFrame, frameReports, waitForFrameReport } from './lib/station-frames.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

const session = usePlayer('frame-audio', { play: true });

/** Presses in the schedule frame until its document `instance` reports `event`. */
function pressInFrameUntil(mode, instance, event, what) {
  return waitFor(
    async () => {
      const seen = (await frameReports(mode)).some(
        (r) => r.instance === instance && r.event === event,
      );
      if (!seen) await clickInScheduleFrame(session.page);
      return seen;
    },
    { what, timeoutMs: 30_000, intervalMs: 1000 },
  );
}

test("an element that the frame's document plays by itself is paused at once", async () => {
  await station.control({ embed: 'autoplay' });
  await showPage(session.page, 'schedule');
  // The element itself reports that it was paused: stopped, not merely slow to start.
  await waitForFrameReport(
    'autoplay',
    (r) => r.event === 'pause' && r.paused === true,
    "the frame's media element to report that it was paused",
  );
  assert.equal((await latestRadioState(session.page))?.isPlaying, true, 'our stream stopped');
});

test('media in no document and Web Audio that a frame starts without a press are held', async () => {
  await station.control({ embed: 'autoplay-detached' });
  await clickButton(session.page, PAGES.home.menu, { within: SIDEBAR });
  await showPage(session.page, 'schedule');
  const settled = await waitForFrameReport(
    'autoplay-detached',
    (r) => r.event === 'settled',
    'the frame to report its element and audio context',
  );
  assert.deepEqual(
    { outcome: settled.outcome, paused: settled.paused, context: settled.context },
    { outcome: 'NotAllowedError', paused: true, context: 'suspended' },
  );
});

test('a press in the frame lets it play; pausing our stream silences it', async () => {
  await station.control({ embed: 'click-play' });
  await clickButton(session.page, PAGES.home.menu, { within: SIDEBAR });
  await showPage(session.page, 'schedule');
  const ready = await waitForFrameReport('click-play', (r) => r.event === 'ready', 'the frame');
  // A press that comes before the frame takes input lands on our document; the next one counts.
  await pressInFrameUntil(
    'click-play',
    ready.instance,
    'playing',
    'the frame to play after a press inside it',
  );
  await clickPlayButton(session.page);
  await waitFor(async () => (await latestRadioState(session.page))?.isPlaying === false, {
    what: 'our stream to pause',
  });
  // The document that played goes away, or its media reports that it paused.
  await waitForFrameReport(
    'click-play',
    (r) =>
      r.instance === ready.instance &&
      (r.event === 'pagehide' || (r.event === 'pause' && r.paused === true)),
    'the playing frame to stop',
  );
});

// Open: the engine's gesture rule is one setting per page, shared by its frames, and our own
// player needs it off; until the station's pages play in a page of their own, Web Audio reached by
// its prototype and play() from a fresh frame still sound without a press.
test(
  "ways around the page's own objects are silent without a press, and sound after one",
  { todo: 'the station pages need a page of their own with the gesture rule on' },
  async () => {
    await station.control({ embed: 'sound-bypasses' });
    await clickButton(session.page, PAGES.home.menu, { within: SIDEBAR });
    await showPage(session.page, 'schedule');
    const ready = await waitForFrameReport(
      'sound-bypasses',
      (r) => r.event === 'ready',
      'the frame',
    );
    const reportOf = (event, what) =>
      waitForFrameReport(
        'sound-bypasses',
        (r) => r.instance === ready.instance && r.event === event,
        what,
      );
    const unpressed = await reportOf(
      'unpressed',
      'the frame to report what sounds without a press',
    );
    assert.deepEqual(unpressed.sounding, { webAudio: false, detached: false, borrowed: false });

    await pressInFrameUntil(
      'sound-bypasses',
      ready.instance,
      'pressed',
      'the frame to take a press',
    );
    const pressed = await reportOf('pressed', 'the frame to report what sounds after a press');
    assert.equal(pressed.sounding.webAudio, true, 'Web Audio is silent after a press');
    assert.equal(pressed.sounding.borrowed, true, 'play() is refused after a press');
  },
);
