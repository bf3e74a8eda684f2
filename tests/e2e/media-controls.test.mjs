// The desktop's media controls (MPRIS on the session bus), driven as playerctl and the sound menu
// drive them.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  callMpris,
  followPlayer,
  MPRIS_NAME,
  mprisPlayers,
  mprisProperties,
  playerctl,
  seekedPositions,
  watchMprisSignals,
} from './lib/desktop-bus.mjs';
import { latestRadioState, radioStateCount, radioStatesAfter } from './lib/in-page.mjs';
import { waitUntilViewable } from './lib/main-window.mjs';
import { switchPauseAndRewind } from './lib/time-shift.mjs';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

// The player polls the now-playing service every 15 s.
const NEXT_POLL_MS = 25_000;

const session = usePlayer('media-controls', {
  mainWindow: true,
  relay: true,
  // Play and Pause from outside are checked against the plain player's connection.
  pauseAndRewind: false,
});

const status = () => playerctl('status');
const streamsOpen = async () => (await station.stats()).streamsOpen;

/**
 * Sets the volume from outside and waits until the main window relays it. The host sends the
 * window its commands in order, so every command that it sent before has been handled by then;
 * answers the snapshots relayed since `mark`.
 */
async function snapshotsOnceHandled(mark, volume) {
  await playerctl('volume', String(volume));
  await waitFor(
    async () =>
      (await radioStatesAfter(session.page, mark)).some((state) => state.volume === volume),
    { what: `the main window to relay the volume ${volume}` },
  );
  return radioStatesAfter(session.page, mark);
}

describe('MPRIS on the session bus', () => {
  test(`the player is on the bus as ${MPRIS_NAME} and says what it can do`, async () => {
    await waitFor(async () => (await mprisPlayers()).includes('velmirana'), {
      what: 'playerctl to list the player "velmirana"',
    });
    const root = await mprisProperties('org.mpris.MediaPlayer2');
    for (const expected of [
      "'Identity': <'Velmirana FM'>",
      "'DesktopEntry': <'lk.velmirana.desktop'>",
      "'CanRaise': <true>",
      "'CanQuit': <true>",
    ]) {
      assert.ok(root.includes(expected), `${expected} missing in ${root}`);
    }
    const controls = await mprisProperties('org.mpris.MediaPlayer2.Player');
    for (const expected of [
      "'CanPlay': <true>",
      "'CanPause': <true>",
      "'CanControl': <true>",
      "'CanSeek': <false>",
      "'CanGoNext': <false>",
      "'CanGoPrevious': <false>",
    ]) {
      assert.ok(controls.includes(expected), `${expected} missing in ${controls}`);
    }
  });

  test("the metadata follows the station's song", async () => {
    const agree = async () => {
      const [title, { currentSong }] = await Promise.all([
        playerctl('metadata', 'xesam:title').catch(() => null),
        station.stats(),
      ]);
      return title === currentSong.title && currentSong;
    };
    const first = await waitFor(agree, { what: 'xesam:title to be the song on air' });
    assert.equal(await playerctl('metadata', 'xesam:artist'), first.artist);
    const firstTrack = await playerctl('metadata', 'mpris:trackid');

    await station.control({ song: 'advance' });
    const next = await waitFor(async () => (await agree())?.play !== first.play && agree(), {
      what: 'xesam:title to follow the next song',
      timeoutMs: NEXT_POLL_MS,
    });
    assert.notEqual(next.title, first.title);
    assert.notEqual(await playerctl('metadata', 'mpris:trackid'), firstTrack);
  });

  test('play-pause from outside starts and stops the stream, and the status follows', async () => {
    const follow = followPlayer('status');
    try {
      assert.equal(await status(), 'Stopped');
      await playerctl('play-pause');
      await waitFor(async () => (await streamsOpen()) >= 1, {
        what: 'the station to see a listener',
        timeoutMs: 20_000,
      });
      await waitFor(async () => (await status()) === 'Playing', { what: 'status Playing' });
      // Toggled while still connecting, the window's own play button would start again too.
      await waitFor(async () => (await latestRadioState(session.page))?.isPlaying, {
        what: 'the audio to play',
        timeoutMs: 20_000,
      });

      await playerctl('play-pause');
      await waitFor(async () => (await streamsOpen()) === 0, {
        what: 'the listener to leave the station',
      });
      await waitFor(async () => (await status()) === 'Paused', { what: 'status Paused' });
      // playerctl --follow prints what the PropertiesChanged signals carried.
      await waitFor(() => follow.lines.includes('Paused'), {
        what: 'PropertiesChanged to announce Paused',
      });
      assert.ok(follow.lines.includes('Playing'), `followed: ${follow.lines}`);
    } finally {
      await follow.stop();
    }
  });

  test('play and pause from outside do only what they say', async () => {
    const beforePause = await radioStateCount(session.page);
    await playerctl('pause');
    const afterPause = await snapshotsOnceHandled(beforePause, 0.41);
    assert.deepEqual(
      afterPause.filter((state) => state.isLoading || state.isPlaying),
      [],
      'pause started the stream',
    );
    assert.equal(await streamsOpen(), 0, 'pause started the stream');
    await playerctl('play');
    await waitFor(async () => (await streamsOpen()) >= 1, { what: 'play to start the stream' });
    await waitFor(async () => (await latestRadioState(session.page))?.isPlaying, {
      what: 'the stream to play',
      timeoutMs: 20_000,
    });
    const beforeSecondPlay = await radioStateCount(session.page);
    await playerctl('play');
    const afterSecondPlay = await snapshotsOnceHandled(beforeSecondPlay, 0.42);
    assert.deepEqual(
      afterSecondPlay.filter((state) => !state.isPlaying),
      [],
      'a second play stopped the stream',
    );
    assert.ok((await streamsOpen()) >= 1, 'a second play stopped the stream');
    await playerctl('stop');
    await waitFor(async () => (await streamsOpen()) === 0, { what: 'stop to end the stream' });
  });

  test('the volume set from outside reaches the player', async () => {
    await playerctl('volume', '0.3');
    await waitFor(async () => (await latestRadioState(session.page))?.volume === 0.3, {
      what: 'the main window to play at volume 0.3',
    });
    assert.equal(Number(await playerctl('volume')), 0.3);
  });

  test('within the kept window the desktop reads a position and moves what is heard', async () => {
    const signals = await watchMprisSignals();
    const timeShift = async () => (await latestRadioState(session.page))?.timeShift;
    const keptUs = async () => Number(await playerctl('metadata', 'mpris:length'));
    await switchPauseAndRewind(session.page, true);
    try {
      await playerctl('play');
      await waitFor(async () => (await timeShift())?.active, {
        what: 'the main window to play from the kept window',
        timeoutMs: 30_000,
      });
      await waitFor(() => signals.lines.some((line) => line.includes("'CanSeek': <true>")), {
        what: 'PropertiesChanged to announce CanSeek',
      });
      const controls = await mprisProperties('org.mpris.MediaPlayer2.Player');
      assert.ok(controls.includes("'CanSeek': <true>"), `CanSeek missing in ${controls}`);

      // Playing on moves the position with the clock: no jump to announce.
      await waitFor(async () => (await keptUs()) >= 10_000_000, {
        what: 'mpris:length to reach 10 s',
        timeoutMs: 60_000,
      });
      const seekedBefore = seekedPositions(signals.lines).length;
      await waitFor(async () => (await keptUs()) >= 25_000_000, {
        what: 'mpris:length to reach 25 s',
        timeoutMs: 60_000,
      });
      assert.deepEqual(seekedPositions(signals.lines).slice(seekedBefore), [], 'Seeked in play');
      assert.ok(Number(await playerctl('position')) > 0, 'no Position');

      const behind = (await timeShift()).behindLiveSeconds;
      await playerctl('position', '15-');
      const back = await waitFor(
        async () => {
          const now = await timeShift();
          return now.behindLiveSeconds >= behind + 12 && now;
        },
        { what: `what is heard to go 15 s back from ${behind} s behind live`, timeoutMs: 20_000 },
      );
      const seeked = await waitFor(() => seekedPositions(signals.lines).slice(seekedBefore)[0], {
        what: 'a Seeked signal',
      });
      // What is kept only grows here: the announced position stays that far behind its end.
      assert.ok(seeked <= (await keptUs()) - 12_000_000, `Seeked to ${seeked} µs`);

      // SetPosition, for the song the metadata shows: 10 s forward again.
      await playerctl('position', String(Number(await playerctl('position')) + 10));
      await waitFor(
        async () => (await timeShift()).behindLiveSeconds <= back.behindLiveSeconds - 7,
        { what: `what is heard to go 10 s forward from ${back.behindLiveSeconds} s behind live` },
      );
    } finally {
      await signals.stop();
      await playerctl('pause');
      await switchPauseAndRewind(session.page, false);
    }
  });

  test('Raise shows the hidden main window', async () => {
    await session.page.evaluate(() => window.electronAPI.closeWindow());
    await waitUntilViewable(session.mainWindow, false);
    await callMpris('org.mpris.MediaPlayer2.Raise');
    await waitUntilViewable(session.mainWindow, true);
  });

  test('Quit ends the program with status 0', async () => {
    await callMpris('org.mpris.MediaPlayer2.Quit');
    const { code, signal } = await session.player.proc.exited;
    assert.deepEqual({ code, signal }, { code: 0, signal: null });
  });
});
