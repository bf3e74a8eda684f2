// "Save as CSV…" on the History page's "Heard here" tab: the host's save dialog, driven as a
// listener would drive it, writes the whole log where it is told.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { callHost } from './lib/in-page.mjs';
import { clickButton, PAGE_AREA, showPage } from './lib/navigation.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';
import { windowsTitled, xdotool } from './lib/x11.mjs';

const session = usePlayer('csv-export');

// The page's own messages: the player bar's status messages for screen readers are not its business.
const statusText = (page) =>
  page.$$eval('main [role="status"]', (nodes) => nodes.map((node) => node.textContent).join('\n'));

async function openSaveDialog(page) {
  await showPage(page, 'history');
  await clickButton(page, 'Heard here', { within: PAGE_AREA });
  await clickButton(page, 'Save as CSV…', { within: PAGE_AREA });
  const [dialog] = await waitFor(
    async () => {
      const found = await windowsTitled(session.player.pid, 'Save as CSV');
      return found.length > 0 && found;
    },
    { what: 'the save dialog', timeoutMs: 20_000 },
  );
  return dialog;
}

test('the log is saved as CSV where the dialog is told, newest first', async () => {
  const page = session.page;
  // Whole hours of the last day: the log keeps 90 days back from the host's clock.
  const hour = 3_600_000;
  const lastWholeHour = Math.floor(Date.now() / hour) * hour;
  for (const [title, heardAt] of [
    ['Metta, chant', lastWholeHour - 2 * hour],
    ['=Evening "talk"', lastWholeHour - hour],
  ]) {
    const added = await callHost(page, 'listening_log_add', {
      title,
      artist: 'Ven. Test',
      heardAt: String(heardAt),
      artUrl: '',
    });
    assert.ok(added.ok, `adding "${title}" failed: ${added.payload}`);
  }
  const dialog = await openSaveDialog(page);
  const file = path.join(session.user.root, 'log.csv');
  await xdotool('windowactivate', '--sync', dialog, 'key', '--clearmodifiers', 'ctrl+a');
  await xdotool('type', '--delay', '20', file);
  await xdotool('key', 'Return');

  await waitFor(async () => (await statusText(page)) === 'Saved the listening log.', {
    what: 'the page to tell the log was saved',
    timeoutMs: 20_000,
  });
  // UTF-8 with a byte-order mark, which spreadsheets on Windows need to read it as UTF-8.
  const bytes = readFileSync(file);
  assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  const lines = bytes.subarray(3).toString('utf8').split('\r\n');
  assert.equal(lines[0], 'Heard at,Title,Artist,Picture address');
  const heardAt = String.raw`^\d{4}-\d\d-\d\dT\d\d:00:00[+-]\d\d:\d\d`;
  assert.match(lines[1], new RegExp(`${heardAt},"'=Evening ""talk""",Ven\\. Test,$`));
  assert.match(lines[2], new RegExp(`${heardAt},"Metta, chant",Ven\\. Test,$`));
  assert.deepEqual(lines.slice(3), ['']);
});

test('a cancelled dialog tells nothing', async () => {
  const page = session.page;
  const dialog = await openSaveDialog(page);
  await xdotool('windowactivate', '--sync', dialog, 'key', '--clearmodifiers', 'Escape');
  await waitFor(async () => (await windowsTitled(session.player.pid, 'Save as CSV')).length === 0, {
    what: 'the save dialog to close',
    timeoutMs: 20_000,
  });
  // The button is given back once the host has answered.
  await waitFor(
    () =>
      page.$$eval('button', (buttons) =>
        buttons.some((button) => button.textContent === 'Save as CSV…' && !button.disabled),
      ),
    { what: 'the button to be usable again', timeoutMs: 20_000 },
  );
  assert.equal(await statusText(page), '');
});
