// Desktop notifications of new songs, seen by a notification server on the session bus.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { callMpris, startNotificationServer } from './lib/desktop-bus.mjs';
import { latestRadioState } from './lib/in-page.mjs';
import { waitUntilViewable } from './lib/main-window.mjs';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';
import { xdotool } from './lib/x11.mjs';

// The player polls the now-playing service every 15 s.
const NEXT_POLL_MS = 25_000;

let server;

const session = usePlayer('song-notifications', {
  beforeLaunch: async () => {
    server = await startNotificationServer();
  },
  afterStop: () => server?.stop(),
  mainWindow: true,
  play: true,
  afterLaunch: () => recordNotificationRequests(),
});

/**
 * Puts the next song on air and waits until the main window shows the song on air. The station
 * also moves on by itself every 20 s, so that may be a later song than the one put on air.
 */
async function nextSong() {
  const before = (await latestRadioState(session.page))?.nowPlaying?.title;
  await station.control({ song: 'advance' });
  return waitFor(
    async () => {
      const [state, { currentSong }] = await Promise.all([
        latestRadioState(session.page),
        station.stats(),
      ]);
      const shown = state?.nowPlaying?.title;
      return shown !== before && shown === currentSong.title && currentSong;
    },
    { what: 'the player to show the next song on air', timeoutMs: NEXT_POLL_MS },
  );
}

/** The notifications of `song` that the notification server has shown so far. */
const notificationsOf = (song) => server.shown.filter((shown) => shown.summary === song.title);

/**
 * Records the document's requests for song notifications and whether the host has answered
 * each: the document decides when the song changes, the host when it is asked.
 */
function recordNotificationRequests() {
  return session.page.evaluate(() => {
    const api = window.electronAPI;
    const ask = api.showSongNotification;
    window.__e2eSongRequests = [];
    api.showSongNotification = (song) => {
      const request = { title: song.title, answered: false };
      window.__e2eSongRequests.push(request);
      const answer = ask(song);
      void answer.finally(() => (request.answered = true));
      return answer;
    };
  });
}

/** The document's requests for `song`'s notification, as recorded so far. */
const requestsFor = (song) =>
  session.page.evaluate(
    (title) => window.__e2eSongRequests.filter((request) => request.title === title),
    song.title,
  );

/** Clicks a control of the main document in the DOM: the window may be hidden. */
function clickInPage(selector) {
  return session.page.$eval(selector, (element) => element.click());
}

function clickSidebarEntry(label) {
  return session.page.evaluate((text) => {
    const entries = [...document.querySelectorAll('aside button')];
    entries.find((entry) => entry.textContent.trim() === text).click();
  }, label);
}

describe('song notifications', () => {
  test('a new song while the main window is hidden shows one notification', async () => {
    await session.page.evaluate(() => window.electronAPI.closeWindow());
    await waitUntilViewable(session.mainWindow, false);
    const song = await nextSong();
    const shown = await waitFor(() => notificationsOf(song).length && notificationsOf(song), {
      what: `a notification of "${song.title}"`,
    });
    assert.equal(shown.length, 1, JSON.stringify(shown));
    assert.deepEqual(
      { appName: shown[0].appName, body: shown[0].body, desktopEntry: shown[0].desktopEntry },
      { appName: 'Velmirana FM', body: song.artist, desktopEntry: 'lk.velmirana.desktop' },
    );
  });

  test('none while Do Not Disturb is on', async () => {
    await clickInPage('aside button[aria-pressed]');
    assert.equal(
      await session.page.evaluate(() => localStorage.getItem('velmirana_dnd_mode')),
      'on',
    );
    const song = await nextSong();
    // The document decides as the song changes, before the window shows it.
    assert.deepEqual(await requestsFor(song), []);
    assert.deepEqual(notificationsOf(song), []);
    await clickInPage('aside button[aria-pressed]');
  });

  test('none with the "Song notifications" switch off', async () => {
    await clickSidebarEntry('Settings');
    await waitFor(() => session.page.$('button[role="switch"][aria-label="Song notifications"]'), {
      what: 'the "Song notifications" switch in Settings',
    });
    await clickInPage('button[role="switch"][aria-label="Song notifications"]');
    const song = await nextSong();
    assert.deepEqual(await requestsFor(song), []);
    assert.deepEqual(notificationsOf(song), []);
    await clickInPage('button[role="switch"][aria-label="Song notifications"]');
  });

  test('none while the main window is the active window', async () => {
    await callMpris('org.mpris.MediaPlayer2.Raise');
    await waitUntilViewable(session.mainWindow, true);
    await xdotool('windowactivate', '--sync', session.mainWindow);
    const song = await nextSong();
    // The document asks; the host, answering, has decided to leave it out.
    await waitFor(async () => (await requestsFor(song)).some((request) => request.answered), {
      what: `the host's answer to the request for "${song.title}"`,
    });
    assert.deepEqual(notificationsOf(song), []);
  });
});
