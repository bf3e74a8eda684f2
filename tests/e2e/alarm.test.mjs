// The wake-up alarm, with the main window's clock moved to just before the alarm's time. 5 January
// 2026 is a Monday; the times lie before the run's own, so setting them moves the clock back.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ALARM_TITLE, alarmEntry, setAlarm, waitForNextRing } from './lib/alarm.mjs';
import { startNotificationServer } from './lib/desktop-bus.mjs';
import { callHost, latestRadioState, recordRelay } from './lib/in-page.mjs';
import { waitUntilViewable } from './lib/main-window.mjs';
import { heardVolumes, recordHeardVolumes, setPageClock } from './lib/page-clock.mjs';
import { windowGeometry } from './lib/x11.mjs';
import { station } from './lib/station.mjs';
import { switchPauseAndRewind } from './lib/time-shift.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

let server;

const session = usePlayer('alarm', {
  beforeLaunch: async () => {
    server = await startNotificationServer();
  },
  afterStop: () => server?.stop(),
  mainWindow: true,
  relay: true,
});

const alarmNotices = () => server.shown.filter(({ summary }) => summary === ALARM_TITLE);
const playerState = () => latestRadioState(session.page);

/** The round play/pause button, pressed in the DOM: the window may be hidden. */
function pressPlayButton() {
  return session.page.evaluate(() => {
    const button = [...document.querySelectorAll('.player-bar-bg button')].find((candidate) => {
      const box = candidate.getBoundingClientRect();
      return Math.round(box.width) === 48 && Math.round(box.height) === 48;
    });
    button.click();
  });
}

function pressSidebarEntry(label) {
  return session.page.evaluate((text) => {
    const entries = [...document.querySelectorAll('aside button')];
    entries.find((entry) => entry.textContent.trim() === text).click();
  }, label);
}

async function stopPlaying() {
  await pressPlayButton();
  await waitFor(async () => !(await playerState()).isPlaying, { what: 'the stream to stop' });
}

/** Waits for the alarm's notice number `count` (1 for the first) and answers it. */
function waitForNotice(count, what, timeoutMs = 20_000) {
  return waitFor(() => alarmNotices().length >= count && alarmNotices()[count - 1], {
    what,
    timeoutMs,
  });
}

/** From now on keeps each chime element the page asks to play, to read whether it sounds. */
function recordChimes(page) {
  return page.evaluate(() => {
    window.__e2eChimes = [];
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function (...args) {
      if (this.src.endsWith('/assets/alarm-chime.mp3')) window.__e2eChimes.push(this);
      return play.apply(this, args);
    };
  });
}

/** The chimes asked to play: whether each is paused, and how far it has played. */
function chimes(page) {
  return page.evaluate(() =>
    window.__e2eChimes.map((element) => ({ paused: element.paused, at: element.currentTime })),
  );
}

describe('the alarm', () => {
  test('rings on a chosen day with the main window in the tray: the stream starts rising from silence', async () => {
    const { page } = session;
    await setAlarm(page, { time: '05:00', days: ['Mon'], on: true });
    assert.equal((await alarmEntry(page)).text, 'Alarm05:00');
    await page.evaluate(() => window.electronAPI.closeWindow());
    await waitUntilViewable(session.mainWindow, false);
    const chosen = (await playerState()).volume;
    await recordHeardVolumes(page);
    // Do Not Disturb silences song notifications, not the alarm.
    await pressSidebarEntry('Do Not Disturb');

    // Sunday, an unchosen day: the alarm waits for Monday.
    await setPageClock(page, [2026, 1, 4, 4, 59, 58]);
    await waitForNextRing(page, 'Mon 5 Jan, 05:00');
    await setPageClock(page, [2026, 1, 5, 4, 59, 57]);

    const notice = await waitForNotice(1, 'the alarm to ring');
    assert.match(notice.body, /^05:00/);
    await waitFor(async () => (await playerState()).isPlaying, {
      what: 'the stream to play',
      timeoutMs: 20_000,
    });
    const rising = await waitFor(
      async () => {
        const heard = (await heardVolumes(page)).filter((volume) => volume > 0);
        return heard.length >= 10 && heard;
      },
      { what: 'ten heard volumes above silence', timeoutMs: 20_000 },
    );
    const [first] = await heardVolumes(page);
    assert.equal(first, 0, 'the alarm began above silence');
    assert.ok(
      rising.every((volume, index) => index === 0 || volume >= rising[index - 1]),
      `the heard volume fell while rising: ${rising}`,
    );
    assert.ok(rising.at(-1) > rising[0], `the heard volume did not rise: ${rising}`);
    assert.ok(rising.at(-1) < chosen, `the volume reached ${rising.at(-1)} at once`);
    assert.equal((await playerState()).volume, chosen, 'the slider showed the rise');
    assert.equal(alarmNotices().length, 1, 'Sunday rang too');
    assert.equal((await windowGeometry(session.mainWindow)).viewable, false);

    await pressSidebarEntry('Do Not Disturb');
    await callHost(page, 'window.show');
    await waitUntilViewable(session.mainWindow, true);
    await stopPlaying();
  });

  test('more than 5 minutes late it does not play, and the notification says it was missed', async () => {
    const { page } = session;
    await setAlarm(page, { days: ['Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat', 'Sun'] });
    await setPageClock(page, [2026, 1, 5, 4, 59, 0]);
    await waitForNextRing(page, 'Mon 5 Jan, 05:00');
    const before = alarmNotices().length;
    // The computer slept through the time.
    await setPageClock(page, [2026, 1, 5, 5, 6, 0]);

    const notice = await waitForNotice(before + 1, 'the missed alarm to be reported');
    assert.match(notice.body, /missed/);
    await waitForNextRing(page, 'Tue 6 Jan, 05:00');
    const state = await playerState();
    assert.equal(state.isPlaying || state.isLoading, false, 'the late alarm played');
  });

  test('while the stream plays it changes nothing', async () => {
    const { page } = session;
    await pressPlayButton();
    await waitFor(async () => (await playerState()).isPlaying, {
      what: 'the stream to play',
      timeoutMs: 20_000,
    });
    await recordHeardVolumes(page);
    const before = alarmNotices().length;
    await setPageClock(page, [2026, 1, 5, 4, 59, 58]);
    await waitForNextRing(page, 'Mon 5 Jan, 05:00');

    // Its time has come once it looks to the next day.
    await waitForNextRing(page, 'Tue 6 Jan, 05:00');
    assert.deepEqual(await heardVolumes(page), [], 'the alarm changed the volume');
    assert.equal(alarmNotices().length, before, 'the alarm notified');
    assert.equal((await playerState()).isPlaying, true);
    await stopPlaying();
  });

  test('switched off it is not shown and has no next ring', async () => {
    const { page } = session;
    await setAlarm(page, { on: false });
    const entry = await alarmEntry(page);
    assert.equal(entry.text, 'Alarm');
    assert.ok(!entry.tooltip, `a next ring while off: ${entry.tooltip}`);
    await setAlarm(page, { on: true, time: '05:00' });
    assert.equal((await alarmEntry(page)).text, 'Alarm05:00');
  });

  test('kept across a restart, it rings', async () => {
    await session.restart('alarm-restarted');
    const { page } = session;
    await recordRelay(page);
    assert.equal((await alarmEntry(page)).text, 'Alarm05:00');
    const before = alarmNotices().length;
    await setPageClock(page, [2026, 1, 7, 4, 59, 57]);
    await waitForNotice(before + 1, 'the alarm to ring after the restart');
    await waitFor(async () => (await latestRadioState(page))?.isPlaying, {
      what: 'the stream to play',
      timeoutMs: 20_000,
    });
  });

  test('with the stream down it rings a chime and says so, then fades the stream in when it comes', async () => {
    const { page } = session;
    await stopPlaying();
    // The plain stream: the kept one's reconnecting is another player's state to read.
    await switchPauseAndRewind(page, false);
    await setAlarm(page, { on: true, time: '05:00' });
    await station.control({ stream: 'down' });
    await recordChimes(page);
    const before = alarmNotices().length;
    await setPageClock(page, [2026, 1, 8, 4, 59, 57]);
    await waitForNotice(before + 1, 'the alarm to ring with the stream down');

    // The chime comes about 20 s after the ring.
    const notice = await waitForNotice(before + 2, "the chime's notice", 60_000);
    assert.match(notice.body, /^05:00: the stream does not answer, so a chime rings/);
    const first = await waitFor(async () => (await chimes(page)).find(({ at }) => at > 0), {
      what: 'the chime to sound',
    });
    await waitFor(async () => (await chimes(page)).some(({ at }) => at !== first.at), {
      what: 'the chime to go on sounding',
    });
    assert.equal((await playerState()).isPlaying, false);

    await station.control({ stream: 'ok' });
    await waitFor(async () => (await playerState()).isPlaying, {
      what: 'the stream to play once it is back',
      timeoutMs: 60_000,
    });
    await waitFor(async () => (await chimes(page)).every(({ paused }) => paused), {
      what: 'the chime to stop',
    });
    assert.equal(alarmNotices().length, before + 2);
  });
});
