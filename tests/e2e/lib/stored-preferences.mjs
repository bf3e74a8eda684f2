// The player's preferences in the webview's local storage: as the page holds them and as the
// webview has written them to disk.
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { logOperations } from './leveldb-log.mjs';
import { waitFor } from './wait.mjs';

/** The document's local-storage entries whose keys are the player's ("velmirana_…"). */
export function storedPreferences(page) {
  return page.evaluate(() =>
    Object.fromEntries(
      Object.entries(localStorage).filter(([key]) => key.startsWith('velmirana_')),
    ),
  );
}

const APP_ORIGIN = 'app://localhost';

/**
 * The same user, with the webview writing local storage to disk a second after each change.
 * By default it writes a few seconds after a change and then at most about once a minute,
 * which would keep a test that restarts the player waiting.
 */
export function withPromptStorageWrites(user) {
  const flags = `${process.env.QTWEBENGINE_CHROMIUM_FLAGS ?? ''} --enable-aggressive-domstorage-flushing`;
  return {
    ...user,
    env: (extra = {}) => user.env({ QTWEBENGINE_CHROMIUM_FLAGS: flags.trim(), ...extra }),
  };
}

/**
 * The player's local-storage entries as the webview has written them to disk. The tests end the
 * player by a signal, so a restart finds only what had been written by then: a test that
 * restarts the player waits for this to match what the page holds.
 *
 * Reads the store's LevelDB write-ahead logs; a store small enough for a test never leaves
 * them for table files, and one that did is reported rather than misread.
 */
export function preferencesOnDisk(user) {
  const dir = path.join(user.storageDir, 'webview', 'Local Storage', 'leveldb');
  if (!existsSync(dir)) return {};
  const files = readdirSync(dir);
  if (files.some((name) => name.endsWith('.ldb'))) {
    throw new Error(`${dir} holds table files, which this reader does not read`);
  }
  const entries = new Map();
  const prefix = `_${APP_ORIGIN}\0`;
  const logs = files
    .filter((name) => /^\d+\.log$/.test(name))
    .sort((a, b) => parseInt(a) - parseInt(b));
  for (const log of logs) {
    for (const { deleted, key, value } of logOperations(readFileSync(path.join(dir, log)))) {
      const text = key.toString('latin1');
      if (!text.startsWith(prefix)) continue;
      const name = storageString(key.subarray(prefix.length));
      if (!name.startsWith('velmirana_')) continue;
      if (deleted) entries.delete(name);
      else entries.set(name, storageString(value));
    }
  }
  return Object.fromEntries(entries);
}

export function waitForPreferencesOnDisk(player) {
  return waitFor(
    async () => {
      const [inPage, onDisk] = [
        await storedPreferences(player.main),
        preferencesOnDisk(player.user),
      ];
      return JSON.stringify(sorted(inPage)) === JSON.stringify(sorted(onDisk));
    },
    { what: "the webview to write the page's local storage to disk", timeoutMs: 20_000 },
  );
}

const sorted = (record) => Object.fromEntries(Object.entries(record).sort());

// Local storage writes its keys and values with a leading format byte: 1 for Latin-1, 0 for
// UTF-16 (little-endian).
function storageString(bytes) {
  return bytes[0] === 1
    ? bytes.subarray(1).toString('latin1')
    : bytes.subarray(1).toString('utf16le');
}
