import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { songOfPlay } from '../station/nowplaying.mjs';
import { fontsDrawing, sinhalaFontFamilies } from './lib/fonts.mjs';
import { clickPlayButton } from './lib/in-page.mjs';
import {
  PAGES,
  PAGE_AREA,
  SIDEBAR,
  clickButton,
  findButton,
  sectionTexts,
  showPage,
  sleepTimerBadge,
} from './lib/navigation.mjs';
import { savePagePicture } from './lib/pictures.mjs';
import { STATION_URL, station } from './lib/station.mjs';
import { storedPreferences } from './lib/stored-preferences.mjs';
import { testProfile } from './lib/test-profile.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

const POLL_MS = testProfile.builtIn['app.nowPlayingInterval'];
const SLEEP_MINUTES = 1;
// Room for the stream to be dropped after the timer's last one-second tick.
const SLEEP_GRACE_MS = 15_000;
const DIALOG = '//*[@role="dialog"]';

let sleepTimerSetAt = null;

const session = usePlayer('pages');

const nowPlayingRequestTimes = ({ recentRequests }) =>
  recentRequests
    .filter(({ url }) => url.startsWith('/api/nowplaying/velmirana-fm'))
    .map(({ at }) => Date.parse(at));

describe('home page', () => {
  test("shows the station's notices, banners and ads", async () => {
    const promotions = await (await fetch(`${STATION_URL}/promotion/ads.json`)).json();
    const active = (list) => list.filter((entry) => entry.active);
    const notices = active(promotions.notices)
      .map(({ text }) => text)
      .join('   •   ');
    await waitFor(
      async () =>
        (await session.page.$eval('.marquee-text', (line) => line.textContent)) ===
        `${notices}      ${notices}`,
      { what: 'the notices band to carry every active notice, twice' },
    );

    const banners = await waitFor(() => sectionTexts(session.page, 'Promotions'), {
      what: 'the carousel headed "Promotions"',
    });
    assert.deepEqual(
      banners.paragraphs,
      active(promotions.banners).flatMap(({ title, subtitle }) =>
        subtitle ? [title, subtitle] : [title],
      ),
    );

    const ads = await sectionTexts(session.page, 'From Velmirana FM');
    assert.deepEqual(ads, {
      paragraphs: active(promotions.ads).flatMap(({ title, description }) => [title, description]),
      buttons: active(promotions.ads).map(({ buttonLabel }) => buttonLabel || 'Learn More'),
    });
  });

  test('the now-playing card shows what is on air', async () => {
    // The card shows the last poll's answer, at most one poll old: this song or the one before.
    const { currentSong } = await station.stats();
    const candidates = [currentSong.play, currentSong.play - 1].map(songOfPlay);
    const { song, artist } = await waitFor(
      async () => {
        const card = await session.page.$eval('main h2', (title) => ({
          title: title.textContent,
          artist: title.nextElementSibling?.textContent,
        }));
        const shown = candidates.find(({ title }) => title === card.title);
        return shown && { song: shown, artist: card.artist };
      },
      { what: `the card's title to be one of ${candidates.map(({ title }) => title).join(' / ')}` },
    );
    assert.equal(artist, song.artist || 'The Voice of Stillness');
    const text = await session.page.$eval('main', (main) => main.textContent);
    for (const chip of [/\d+ listeners/, /24\/7 Streaming/, /Buddhist Regional/]) {
      assert.match(text, chip);
    }
  });
});

describe('sleep timer', () => {
  test(`"Set" at ${SLEEP_MINUTES} minute starts a timer that the sidebar counts down`, async () => {
    await clickPlayButton(session.page);
    await waitFor(async () => (await station.stats()).streamsOpen > 0, {
      what: 'the stream to be opened',
      timeoutMs: 20_000,
    });
    await clickButton(session.page, 'Sleep Timer', { within: SIDEBAR, prefix: true });
    const slider = await session.page.waitForSelector('[role="dialog"] input[type="range"]', {
      timeout: 5000,
    });
    assert.equal(await slider.evaluate((input) => input.value), '30');
    await slider.focus();
    await session.page.keyboard.press('Home');
    assert.equal(await slider.evaluate((input) => input.value), String(SLEEP_MINUTES));
    await waitFor(
      async () =>
        (await session.page.$eval('[role="dialog"]', (d) => d.textContent)).includes(
          `${SLEEP_MINUTES} minutes`,
        ),
      { what: `the dialog to read "${SLEEP_MINUTES} minutes"` },
    );

    await clickButton(session.page, 'Set', { within: DIALOG });
    sleepTimerSetAt = Date.now();
    await waitFor(async () => (await session.page.$('[role="dialog"]')) === null, {
      what: 'the dialog to close',
    });
    // 60 s left reads 1m; a second later, 0m.
    assert.match(await sleepTimerBadge(session.page), /^[01]m$/);
    await waitFor(async () => (await sleepTimerBadge(session.page)) === '0m', {
      what: 'the sidebar badge to read 0m',
    });
  });

  test('a click on the backdrop closes the dialog and the timer runs on', async () => {
    await clickButton(session.page, 'Sleep Timer', { within: SIDEBAR, prefix: true });
    const dialog = await session.page.waitForSelector('[role="dialog"]', { timeout: 5000 });
    await waitFor(
      async () => /Timer Active\d+sCancel Timer/.test(await dialog.evaluate((d) => d.textContent)),
      {
        what: 'the dialog to show the running timer',
      },
    );
    // Beside the panel, over the sidebar.
    const panel = await dialog.boundingBox();
    await session.page.mouse.click(panel.x - 200, panel.y + panel.height / 2);
    await waitFor(async () => (await session.page.$('[role="dialog"]')) === null, {
      what: 'the dialog to close',
    });
    assert.equal(await sleepTimerBadge(session.page), '0m');
    assert.ok((await station.stats()).streamsOpen > 0, 'the stream was dropped');
  });
});

describe('history page', () => {
  test('home → history → home → history asks the station for the history twice', async (t) => {
    // The steps start as soon as a regular poll has come, so that the next one falls after them.
    // On a machine so busy that they took a whole poll interval, the count cannot tell the two
    // apart: the steps are taken again after the next poll.
    for (let round = 1; ; round += 1) {
      await showPage(session.page, 'home');
      const seen = (await station.stats()).nowPlayingRequests;
      const stats = await waitFor(
        async () => {
          const next = await station.stats();
          return next.nowPlayingRequests > seen && next;
        },
        { what: 'the next regular now-playing poll', timeoutMs: POLL_MS + 5000 },
      );
      const lastPoll = Math.max(...nowPlayingRequestTimes(stats));

      for (const id of ['history', 'home', 'history']) await showPage(session.page, id);
      const expected = stats.nowPlayingRequests + 2;
      const final = await waitFor(
        async () => {
          const next = await station.stats();
          return next.nowPlayingRequests >= expected && next;
        },
        { what: `${expected} now-playing requests in all` },
      );
      const stepsMs = Date.now() - lastPoll;
      if (stepsMs >= POLL_MS && round < 3) {
        t.diagnostic(`the steps took ${stepsMs} ms, a whole poll interval: once more`);
        continue;
      }
      assert.equal(
        final.nowPlayingRequests,
        expected,
        `requests at ${nowPlayingRequestTimes(final).map((at) => at - lastPoll)} ms from the last poll`,
      );
      break;
    }

    // The station keeps 25 plays of history; the page lists the first 20.
    await waitFor(async () => (await session.page.$$('main ol > li')).length === 20, {
      what: 'the history list with 20 rows',
    });
  });
});

describe("outside addresses go to the system's opener", () => {
  const { builtIn } = testProfile;
  const cases = [
    {
      on: 'schedule',
      name: 'Open in Browser',
      within: PAGE_AREA,
      url: `${builtIn['social.website']}#schedule`,
    },
    { on: 'schedule', name: 'Website', within: SIDEBAR, url: builtIn['social.website'] },
    { on: 'history', name: 'Facebook', within: SIDEBAR, url: builtIn['social.facebook'] },
    { on: 'history', name: 'Instagram', within: SIDEBAR, url: builtIn['social.instagram'] },
    { on: 'home', name: 'Android App', within: SIDEBAR, url: builtIn['social.googlePlay'] },
    { on: 'home', name: 'Hosting By', within: SIDEBAR, url: builtIn['social.hosting'] },
  ];
  for (const { on, name, within, url } of cases) {
    test(`"${name}" on the ${on} page opens ${url}; the page stays`, async () => {
      await showPage(session.page, on);
      const location = await session.page.evaluate(() => {
        window.__e2eSameDocument = true;
        return window.location.href;
      });
      const opened = session.user.opened().length;
      await clickButton(session.page, name, { within });
      await waitFor(() => session.user.opened().length > opened, { what: `xdg-open to be called` });
      assert.deepEqual(session.user.opened().slice(opened), [url]);
      assert.deepEqual(
        await session.page.evaluate(() => [window.location.href, window.__e2eSameDocument]),
        [location, true],
      );
      assert.ok(
        await session.page.$eval(
          'main',
          (main, text) => main.textContent.includes(text),
          PAGES[on].marker,
        ),
        `the ${on} page is no longer shown`,
      );
    });
  }
});

describe('pages in both themes', () => {
  for (const theme of ['light', 'dark']) {
    test(`the theme switch turns the ${theme} theme on; a picture of each page`, async () => {
      await clickButton(session.page, theme === 'light' ? 'Dark' : 'Light', { within: SIDEBAR });
      await waitFor(
        () =>
          session.page.evaluate(
            (t) => document.documentElement.classList.contains(`theme-${t}`),
            theme,
          ),
        {
          what: `the document to carry theme-${theme}`,
        },
      );
      assert.equal((await storedPreferences(session.page)).velmirana_theme, theme);
      await findButton(session.page, theme === 'light' ? 'Light' : 'Dark', { within: SIDEBAR });

      for (const id of ['home', 'schedule', 'history', 'settings']) {
        await showPage(session.page, id);
        if (id === 'schedule') {
          await waitFor(
            () => session.page.frames().some((frame) => frame.url().includes('/schedule/embed')),
            {
              what: 'the schedule frame',
            },
          );
        }
        await savePagePicture(session.player, `${id}-${theme}`);
      }
    });
  }

  test('the Sinhala station name is drawn with a font that has Sinhala letters', async () => {
    const fonts = await fontsDrawing(session.page, 'aside [lang="si"]');
    const sinhala = sinhalaFontFamilies();
    const drawnBy = (inSinhala) =>
      fonts
        .filter(({ familyName }) => sinhala.has(familyName) === inSinhala)
        .reduce((sum, { glyphCount }) => sum + glyphCount, 0);
    assert.ok(drawnBy(true) > 0, `fonts used: ${JSON.stringify(fonts)}`);
    // Only " FM" is left for the other fonts.
    assert.ok(drawnBy(false) <= ' FM'.length, `fonts used: ${JSON.stringify(fonts)}`);
  });
});

describe('sleep timer running out', () => {
  test('pauses the stream, keeping its place, and the sidebar badge goes', async (t) => {
    if (sleepTimerSetAt === null) return t.skip('no timer was set');
    const deadline = sleepTimerSetAt + SLEEP_MINUTES * 60_000 + SLEEP_GRACE_MS;
    await waitFor(() => session.page.$('.player-bar-bg button[aria-label="Play"]'), {
      what: 'the player to pause when the timer runs out',
      timeoutMs: Math.max(1000, deadline - Date.now()),
    });
    await waitFor(async () => (await sleepTimerBadge(session.page)) === null, {
      what: 'the sidebar badge to go',
    });
    // Paused as Pause pauses: the place is kept, and falls behind live.
    await waitFor(
      () =>
        session.page.$eval('.player-bar-bg', (bar) => /\d:\d\d behind live/.test(bar.textContent)),
      { what: 'the player bar to say how far behind live the kept place is', timeoutMs: 20_000 },
    );
  });
});
