import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { createUserHome } from './lib/player.mjs';
import { usePlayerPerTest } from './lib/use-player.mjs';

const DAMAGED_FILES = [
  { name: 'not-json', content: '{\n  "theme": "dark",\n  "volume": "0.' },
  { name: 'number-value', content: '{\n  "theme": "dark",\n  "volume": 0.7\n}' },
];

const session = usePlayerPerTest();

describe('a storage file that cannot be loaded at start-up', () => {
  for (const { name, content } of DAMAGED_FILES) {
    test(`${name}: the run starts empty and the file is kept as velmirana-storage.json.unreadable-…`, async () => {
      const user = createUserHome(`damaged-storage-${name}`);
      mkdirSync(user.storageDir, { recursive: true });
      writeFileSync(user.storageFile, content);

      await session.launch(user);
      assert.equal(await session.page.evaluate(() => window.electronAPI.getItem('theme')), null);

      const kept = readdirSync(user.storageDir).filter((file) =>
        file.startsWith('velmirana-storage.json.unreadable-'),
      );
      assert.equal(
        kept.length,
        1,
        `files in the storage folder: ${readdirSync(user.storageDir).join(', ')}`,
      );
      assert.equal(readFileSync(path.join(user.storageDir, kept[0]), 'utf8'), content);
    });
  }
});
