// The Debian package: built with CPack from the test build, unpacked into a scratch root, checked
// with the desktop's own validators, and its program started once.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { after, before, describe, test } from 'node:test';
import { findMainWindow } from './lib/main-window.mjs';
import { createUserHome } from './lib/player.mjs';
import { testProfile } from './lib/test-profile.mjs';
import { usePlayerPerTest } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

const run = promisify(execFile);
const ID = testProfile.identifier;
const ICON_SIZES = [16, 24, 32, 48, 64, 128, 256, 512];

let scratch;
let deb;
let root;
const session = usePlayerPerTest();

before(async () => {
  scratch = mkdtempSync(path.join(os.tmpdir(), 'velmirana-package-'));
  await run('cpack', ['-G', 'DEB', '-B', scratch], {
    cwd: process.env.E2E_BUILD_DIR,
    timeout: 120_000,
  });
  deb = readdirSync(scratch).find((name) => name.endsWith('.deb'));
  assert.ok(deb, `no .deb in ${readdirSync(scratch)}`);
  deb = path.join(scratch, deb);
  root = path.join(scratch, 'root');
  await run('dpkg', ['-x', deb, root]);
});

after(async () => {
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

const field = async (name) => (await run('dpkg-deb', ['--field', deb, name])).stdout.trim();

describe('the Debian package', () => {
  test('is named and versioned after the station and depends on what the program loads', async () => {
    assert.equal(await field('Package'), testProfile.packageName);
    assert.equal(await field('Version'), testProfile.version);
    const depends = (await field('Depends')).split(/,\s*/).map((entry) => entry.split(' ')[0]);
    for (const needed of [
      'libqt6webenginecore6',
      'libqt6webenginewidgets6',
      'libqt6webchannel6',
      'libqt6dbus6',
      'libqt6widgets6',
      'libcurl4',
      'libqt6webenginecore6-bin',
      'qt6-qpa-plugins',
    ]) {
      assert.ok(depends.includes(needed), `${needed} missing from Depends: ${depends}`);
    }
  });

  test('puts the program, the desktop entry, the metainfo and the icons in their places', async () => {
    const usr = path.join(root, 'usr');
    const missing = [
      'bin/velmirana-fm-desktop',
      `share/applications/${ID}.desktop`,
      `share/metainfo/${ID}.metainfo.xml`,
      ...ICON_SIZES.map((size) => `share/icons/hicolor/${size}x${size}/apps/${ID}.png`),
    ].filter((file) => !existsSync(path.join(usr, file)));
    assert.deepEqual(missing, []);
    for (const size of ICON_SIZES) {
      const icon = path.join(usr, `share/icons/hicolor/${size}x${size}/apps/${ID}.png`);
      const { stdout } = await run('identify', ['-format', '%wx%h', icon]);
      assert.equal(stdout, `${size}x${size}`, icon);
    }
  });

  test('its desktop entry and metainfo pass the desktop tools’ validators', async () => {
    const entry = path.join(root, `usr/share/applications/${ID}.desktop`);
    const validated = await run('desktop-file-validate', [entry]);
    assert.equal(validated.stdout + validated.stderr, '');
    const text = readFileSync(entry, 'utf8');
    assert.match(text, new RegExp(`^Icon=${ID.replaceAll('.', '\\.')}$`, 'm'));
    // By its installed path, so that the menu starts it wherever it was installed.
    for (const key of ['Exec', 'TryExec']) {
      assert.match(text, new RegExp(`^${key}=/usr/bin/${testProfile.packageName}$`, 'm'));
    }
    // Fails (exits non-zero) on any error or warning.
    await run('appstreamcli', [
      'validate',
      '--no-net',
      path.join(root, `usr/share/metainfo/${ID}.metainfo.xml`),
    ]);
  });

  test('carries its copyright and changelog, and a stripped program', async () => {
    const doc = path.join(root, `usr/share/doc/${testProfile.packageName}`);
    assert.match(readFileSync(path.join(doc, 'copyright'), 'utf8'), /^Copyright: \d{4} /m);
    const { stdout: changelog } = await run('zcat', [path.join(doc, 'changelog.gz')]);
    assert.match(changelog, new RegExp(`^${testProfile.packageName} \\(${testProfile.version}\\)`));
    const { stdout: sections } = await run('readelf', [
      '--section-headers',
      '--wide',
      path.join(root, 'usr/bin/velmirana-fm-desktop'),
    ]);
    assert.doesNotMatch(sections, /\.symtab/);
  });

  test('the installed program starts, and start-at-login points at it', async () => {
    const executable = path.join(root, 'usr/bin/velmirana-fm-desktop');
    const user = createUserHome('package');
    const player = await session.launch(user, { executable });
    await findMainWindow(player);
    assert.equal(await session.page.evaluate(() => window.electronAPI.setAutoStart(true)), true);
    const autostart = path.join(user.root, 'config/autostart');
    const [entry] = await waitFor(
      () => readdirSync(autostart).filter((name) => name.endsWith('.desktop')),
      {
        what: 'the start-at-login entry',
      },
    );
    assert.match(
      readFileSync(path.join(autostart, entry), 'utf8'),
      new RegExp(`^Exec=${executable} --hidden$`, 'm'),
    );
  });
});
