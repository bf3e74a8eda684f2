// Songs whose title and artist the station made hostile with code points that break D-Bus
// writers and JSON parsers, seen through a client that reads every MPRIS property, as desktop
// shells do.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { mprisPlayers, playerctl } from './lib/desktop-bus.mjs';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { GiveUp, waitFor } from './lib/wait.mjs';

const run = promisify(execFile);

// The player polls the now-playing service every 15 s.
const NEXT_POLL_MS = 25_000;
const FFFD = '\uFFFD';
const LONG = 'a'.repeat(1999);

// Pause is checked by the station seeing the listener leave: the plain player's way.
const session = usePlayer('hostile-texts', { pauseAndRewind: false, play: true });

function playerAlive() {
  if (session.player.proc.child.exitCode !== null || session.player.proc.child.signalCode) {
    throw new GiveUp(`the player ended (${session.player.proc.child.signalCode ?? 'exit'})`);
  }
  return true;
}

/** Every property of every MPRIS player on the bus, read as a desktop shell reads them. */
async function readEveryMprisProperty() {
  const { stdout } = await run('gdbus', [
    'call',
    '--session',
    '--dest',
    'org.freedesktop.DBus',
    '--object-path',
    '/org/freedesktop/DBus',
    '--method',
    'org.freedesktop.DBus.ListNames',
  ]);
  const players = stdout.match(/org\.mpris\.MediaPlayer2\.[\w.-]+/g) ?? [];
  for (const name of players) {
    for (const iface of ['org.mpris.MediaPlayer2', 'org.mpris.MediaPlayer2.Player']) {
      await run('gdbus', [
        'call',
        '--session',
        '--dest',
        name,
        '--object-path',
        '/org/mpris/MediaPlayer2',
        '--method',
        'org.freedesktop.DBus.Properties.GetAll',
        iface,
      ]).catch(() => {});
    }
  }
  return players;
}

/** Puts a song with these texts on air and waits until the desktop's media controls show it. */
async function putOnAir(texts, shownTitle) {
  await station.control({ song: texts });
  return waitFor(
    async () => {
      playerAlive();
      await readEveryMprisProperty();
      return (await playerctl('metadata', 'xesam:title')) === shownTitle;
    },
    {
      what: `MPRIS to show the title ${JSON.stringify(shownTitle.slice(0, 40))}`,
      timeoutMs: NEXT_POLL_MS,
    },
  );
}

async function playing() {
  await playerctl('play');
  await waitFor(async () => (await station.stats()).streamsOpen >= 1, {
    what: 'the stream to play',
    timeoutMs: 20_000,
  });
}

describe('texts that cannot travel as they are', () => {
  for (const [name, title, artist, shownTitle, shownArtist] of [
    ['U+FFFF', `Metta \uFFFF`, `Sangha \uFFFF`, `Metta ${FFFD}`, `Sangha ${FFFD}`],
    ['U+FDD0', `Ratana \uFDD0`, `\uFDD0`, `Ratana ${FFFD}`, FFFD],
    ['a lone surrogate', 'Mangala \uD83D', '\uDE00 Sangha', `Mangala ${FFFD}`, `${FFFD} Sangha`],
    ['an emoji cut at the length limit', `${LONG}😀`, `${LONG}😀`, LONG, LONG],
  ]) {
    test(`${name} in title and artist: the player lives, alone on the bus, and Pause pauses`, async () => {
      await playing();
      await putOnAir({ title, artist }, shownTitle);
      assert.equal(await playerctl('metadata', 'xesam:artist'), shownArtist);
      assert.deepEqual(await mprisPlayers(), ['velmirana']);

      await playerctl('pause');
      await waitFor(async () => playerAlive() && (await playerctl('status')) === 'Paused', {
        what: 'the status Paused after Pause',
      });
      await waitFor(async () => (await station.stats()).streamsOpen === 0, {
        what: 'Pause to end the stream',
      });
      // A second Pause from the desktop leaves it paused.
      await playerctl('pause');
      await readEveryMprisProperty();
      assert.equal(await playerctl('status'), 'Paused');
      assert.ok(playerAlive());
    });
  }
});
