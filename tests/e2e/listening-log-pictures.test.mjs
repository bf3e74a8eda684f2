// A station whose every song carries a 6 MB picture in its address: the listening log, the
// player's own log output and its memory stay within the limits of a picture address.
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { pssOfTree } from '../../bench/lib/proc-tree.mjs';
import { callHost, latestRadioState } from './lib/in-page.mjs';
import { clickButton, PAGE_AREA, showPage } from './lib/navigation.mjs';
import { movePageClock } from './lib/page-clock.mjs';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

const { limits } = JSON.parse(
  readFileSync(new URL('../../bridge-protocol.json', import.meta.url), 'utf8'),
);
const SONGS = 5;
const PICTURE_BYTES = 6 * 1024 * 1024;
// The most one entry of the log can hold: two texts of the page's longest (three bytes of UTF-8
// to a code unit), a picture address of a web address's longest, and the JSON around them.
const MAX_ENTRY_BYTES = 2 * 3 * limits.textLength + limits.webAddressLength + 256;

const session = usePlayer('listening-log-pictures', { play: true });

const sizeOf = (file) => {
  try {
    return statSync(file).size;
  } catch {
    return 0;
  }
};

const logFilesSize = () =>
  ['velmirana-listening-log.json', 'velmirana-listening-log.journal']
    .map((name) => sizeOf(path.join(session.user.storageDir, name)))
    .reduce((sum, size) => sum + size, 0);

const loggedTitles = async (page) => {
  const answer = await callHost(page, 'listening_log_page', { before: '', limit: '500' });
  assert.ok(answer.ok, `listing the log failed: ${answer.payload}`);
  return answer.payload.entries.map((item) => item.title);
};

test('a 6 MB picture per song: the log, the log output and the memory stay bounded', async () => {
  const page = session.page;
  await showPage(page, 'history');
  let memoryAfterFirst = null;
  const outputBefore = sizeOf(session.player.logFile);
  for (let song = 0; song < SONGS; song += 1) {
    const title = `Pictured talk ${song}`;
    // A picture of its own for every song, as a station would send.
    const art = `data:image/png;base64,${String(song).padEnd(PICTURE_BYTES, 'A')}`;
    await station.control({ song: { title, artist: 'Ven. Test', art } });
    await clickButton(page, 'Refresh', { within: PAGE_AREA });
    await waitFor(async () => (await latestRadioState(page))?.nowPlaying?.title === title, {
      what: `the player to show "${title}" on air`,
      timeoutMs: 60_000,
    });
    assert.equal((await latestRadioState(page)).nowPlaying.artUrl, '', 'the picture was kept');
    await movePageClock(page, 31_000);
    await waitFor(async () => (await loggedTitles(page)).includes(title), {
      what: `"${title}" in the listening log`,
      timeoutMs: 60_000,
    });
    if (song === 0) memoryAfterFirst = pssOfTree(session.player.pid).mib;
  }
  const memoryAfterLast = pssOfTree(session.player.pid).mib;
  const logged = (await loggedTitles(page)).length;
  const output = sizeOf(session.player.logFile) - outputBefore;
  console.log(
    `log files ${logFilesSize()} B for ${logged} entries; log output +${output} B; ` +
      `memory ${memoryAfterFirst.toFixed(0)} MiB after the first song, ` +
      `${memoryAfterLast.toFixed(0)} MiB after the last`,
  );
  assert.ok(logFilesSize() <= logged * MAX_ENTRY_BYTES, `log files of ${logFilesSize()} B`);
  assert.ok(output < PICTURE_BYTES / 6, `the player's log output grew by ${output} B`);
  // One song's picture in every copy the old player made of it was over 100 MiB.
  assert.ok(memoryAfterLast - memoryAfterFirst < 250, 'the memory grew with the songs');
});
