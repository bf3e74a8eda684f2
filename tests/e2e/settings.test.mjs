import assert from 'node:assert/strict';
import { existsSync, readFileSync, readdirSync, realpathSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { recordConsole } from './lib/console.mjs';
import { clickPlayButton } from './lib/in-page.mjs';
import {
  PAGE_AREA,
  SIDEBAR,
  clickButton,
  findButton,
  sectionTexts,
  showPage,
} from './lib/navigation.mjs';
import { playerBarSpectrumLook } from './lib/player-bar.mjs';
import { station } from './lib/station.mjs';
import {
  storedPreferences,
  waitForPreferencesOnDisk,
  withPromptStorageWrites,
} from './lib/stored-preferences.mjs';
import { testProfile } from './lib/test-profile.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

const VERSION = testProfile.version;
const VERSION_LINE = `Version ${VERSION} (Linux)`;
const { unlockTapCount, unlockedMarker } = testProfile.developerOptions;
const DIALOG = '//*[@role="dialog"]';
// The switch is the only button on the card that names the setting.
const AUTOSTART_SWITCH =
  '//main//*[normalize-space(text())="Start with System"]/ancestor::*[.//button][1]//button';

const session = usePlayer('settings', {
  // Announced on the first showing of the settings page.
  stationModes: { update: 'available' },
  adaptUser: withPromptStorageWrites,
});

const mainText = () => session.page.$eval('main', (main) => main.textContent);

function versionButton() {
  return findButton(session.page, `Version ${VERSION}`, { within: PAGE_AREA, contains: true });
}

async function tapVersion(times) {
  for (let tap = 0; tap < times; tap++) await (await versionButton()).click();
}

/** The labels of the developer options' two "Active:" pills, or null while they are hidden. */
async function activeChoices() {
  const pills = await session.page.$x(
    '//main//*[normalize-space(text())="Active:"]/following-sibling::*[1]',
  );
  if (pills.length === 0) return null;
  return Promise.all(pills.map((pill) => pill.evaluate((element) => element.textContent)));
}

describe('update check', () => {
  test('an available update opens the dialog at once; "Later" closes it', async () => {
    const asked = (await station.stats()).updateQueries.length;
    await showPage(session.page, 'settings');
    const dialog = await session.page.waitForSelector('[role="dialog"]', { timeout: 10_000 });
    assert.match(await dialog.evaluate((element) => element.textContent), /^New Version Available/);
    assert.deepEqual((await station.stats()).updateQueries.slice(asked), [
      `current_version=${VERSION}&device=linux`,
    ]);

    await clickButton(session.page, 'Later', { within: DIALOG });
    await waitFor(async () => (await session.page.$('[role="dialog"]')) === null, {
      what: 'the update dialog to close',
    });
    assert.ok((await mainText()).includes(VERSION_LINE), `no "${VERSION_LINE}"`);
  });

  test(`with the service down the line reads "${VERSION_LINE}" and one error is logged`, async () => {
    await station.control({ update: 'fail' });
    await showPage(session.page, 'home');
    const console = recordConsole(session.page);
    try {
      await showPage(session.page, 'settings');
      const failures = () =>
        console.messages.filter(({ text }) => text.startsWith('Update check failed'));
      await waitFor(() => failures().length > 0, { what: '"Update check failed" in the console' });
      assert.deepEqual(
        failures().map(({ type }) => type),
        ['error'],
      );
      assert.ok((await mainText()).includes(VERSION_LINE), `no "${VERSION_LINE}"`);
      assert.equal(await session.page.$('[role="dialog"]'), null);
    } finally {
      console.stop();
      await station.control({ update: 'none' });
    }
  });
});

describe('"Start with System"', () => {
  const autostartDir = () => path.join(session.user.env().XDG_CONFIG_HOME, 'autostart');
  const entries = () =>
    existsSync(autostartDir())
      ? readdirSync(autostartDir()).filter((name) => name.endsWith('.desktop'))
      : [];
  const switchOn = async () => {
    const [toggle] = await session.page.$x(AUTOSTART_SWITCH);
    return toggle.evaluate((element) => element.getAttribute('aria-checked'));
  };
  const flip = async () => (await session.page.$x(AUTOSTART_SWITCH))[0].click();

  test('switches start-at-login on and off through the autostart entry', async () => {
    await showPage(session.page, 'settings');
    assert.deepEqual(entries(), []);
    assert.equal(await switchOn(), 'false');

    await flip();
    const [entry] = await waitFor(() => entries().length === 1 && entries(), {
      what: `a .desktop entry in ${autostartDir()}`,
    });
    const text = readFileSync(path.join(autostartDir(), entry), 'utf8');
    assert.match(text, /^Name=Velmirana FM$/m);
    const executable = realpathSync(path.join(process.env.E2E_BUILD_DIR, 'velmirana-fm-desktop'));
    assert.deepEqual(execArguments(text.match(/^Exec=(.*)$/m)[1]), [executable, '--hidden']);
    await waitFor(async () => (await switchOn()) === 'true', { what: 'the switch to show on' });

    // A new showing of the page asks the host again.
    await showPage(session.page, 'home');
    await showPage(session.page, 'settings');
    await waitFor(async () => (await switchOn()) === 'true', { what: 'the switch to show on' });

    await flip();
    await waitFor(() => entries().length === 0, { what: 'the autostart entry to go' });
    await waitFor(async () => (await switchOn()) === 'false', { what: 'the switch to show off' });
  });
});

describe('contact cards', () => {
  test('stand in one column at 639 px and in two at 640 px', async () => {
    await showPage(session.page, 'settings');
    const client = await session.page.target().createCDPSession();
    try {
      for (const [width, columns] of [
        [639, 1],
        [640, 2],
      ]) {
        await client.send('Emulation.setDeviceMetricsOverride', {
          width,
          height: 800,
          deviceScaleFactor: 0,
          mobile: false,
        });
        const tracks = await session.page.evaluate(() => {
          const heading = [...document.querySelectorAll('main section > :first-child')].find(
            (element) => element.textContent.trim() === 'Contact',
          );
          return {
            width: window.innerWidth,
            tracks: getComputedStyle(heading.nextElementSibling).gridTemplateColumns.split(' '),
          };
        });
        assert.equal(tracks.width, width);
        assert.equal(tracks.tracks.length, columns, `at ${width} px: ${tracks.tracks.join(' ')}`);
      }
    } finally {
      await client.send('Emulation.clearDeviceMetricsOverride');
      await client.detach();
    }
  });
});

describe('developer options', () => {
  test(`${unlockTapCount} taps on the version unlock them, with the taps left shown on the way`, async () => {
    await showPage(session.page, 'settings');
    for (let tap = 1; tap < unlockTapCount; tap++) {
      await tapVersion(1);
      const left = unlockTapCount - tap;
      const text = await (await versionButton()).evaluate((button) => button.textContent);
      // The hint stands apart by its margin, not by a blank.
      assert.equal(
        text.replace(/\s+/g, ''),
        `Version${VERSION}(${left}tap${left === 1 ? '' : 's'}tounlock)`,
      );
      assert.equal(await activeChoices(), null);
    }
    await tapVersion(1);
    assert.equal(
      await (await versionButton()).evaluate((button) => button.textContent),
      `⚙ Version ${VERSION} · Dev mode active`,
    );
    assert.deepEqual(await activeChoices(), ['Classic Bars', 'Ads Only']);
  });

  test('"Smooth Curve" turns the playing spectrum of the player bar from bars into a curve', async () => {
    await clickPlayButton(session.page);
    await waitFor(async () => (await playerBarSpectrumLook(session.page)) === 'bars', {
      what: 'the player bar to draw bars while playing',
      timeoutMs: 20_000,
    });
    await clickButton(session.page, 'Smooth Curve', { within: PAGE_AREA, prefix: true });
    await waitFor(async () => (await playerBarSpectrumLook(session.page)) === 'curve', {
      what: 'the player bar to draw the curve',
    });
    assert.deepEqual(await activeChoices(), ['Smooth Curve', 'Ads Only']);
    assert.equal((await storedPreferences(session.page)).velmirana_visualizer_style, 'smooth');
    await clickPlayButton(session.page);
  });
});

describe('"Clear"', () => {
  test('empties the stored preferences; the defaults are back after a restart', async () => {
    await showPage(session.page, 'settings');
    if ((await activeChoices()) === null) await tapVersion(unlockTapCount);
    await clickButton(session.page, 'Dark', { within: SIDEBAR });
    await clickButton(session.page, 'Recent + Ads', { within: PAGE_AREA, prefix: true });
    await clickButton(session.page, 'Smooth Curve', { within: PAGE_AREA, prefix: true });
    const volume = await session.page.$('.player-bar-bg input[aria-label="Volume"]');
    await volume.focus();
    await session.page.keyboard.press('End');
    assert.deepEqual(await storedPreferences(session.page), {
      velmirana_carousel_mode: 'recent-with-ads',
      velmirana_dev_unlocked: unlockedMarker,
      velmirana_theme: 'light',
      velmirana_visualizer_style: 'smooth',
      velmirana_volume: '1',
    });

    // On disk first, so that the restart shows what "Clear" removed rather than lost writes.
    await waitForPreferencesOnDisk(session.player);
    await clickButton(session.page, 'Clear', { within: PAGE_AREA });
    assert.deepEqual(await storedPreferences(session.page), {});
    // Nothing visible changes until the next start.
    assert.deepEqual(await shownPreferences(), {
      theme: 'light',
      volume: '1',
      choices: ['Smooth Curve', 'Recent + Ads'],
    });

    await waitForPreferencesOnDisk(session.player);
    await session.restart('settings-restarted');
    assert.deepEqual(await storedPreferences(session.page), {});
    await showPage(session.page, 'settings');
    assert.equal(
      await (await versionButton()).evaluate((button) => button.textContent),
      `Version ${VERSION}`,
    );
    assert.equal(await activeChoices(), null);
    await tapVersion(unlockTapCount);
    assert.deepEqual(await shownPreferences(), {
      theme: 'dark',
      volume: '0.7',
      choices: ['Classic Bars', 'Ads Only'],
    });
    await showPage(session.page, 'home');
    await waitFor(() => sectionTexts(session.page, 'Promotions'), {
      what: 'the home carousel headed "Promotions"',
    });
  });
});

async function shownPreferences() {
  return {
    theme: await session.page.evaluate(() =>
      ['dark', 'light'].find((theme) =>
        document.documentElement.classList.contains(`theme-${theme}`),
      ),
    ),
    volume: await session.page.$eval(
      '.player-bar-bg input[aria-label="Volume"]',
      (input) => input.value,
    ),
    choices: await activeChoices(),
  };
}

/**
 * The arguments of a desktop entry's Exec value: blank-separated, an argument with reserved
 * characters in double quotes with \", \`, \$ and \\ escaped; "%%" stands for "%".
 */
function execArguments(exec) {
  const args = [];
  const pattern = /"((?:[^"\\]|\\.)*)"|(\S+)/g;
  for (const [, quoted, plain] of exec.replace(/\\\\/g, '\\').matchAll(pattern)) {
    args.push((quoted?.replace(/\\(.)/g, '$1') ?? plain).replace(/%%/g, '%'));
  }
  return args;
}
