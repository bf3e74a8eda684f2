import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { SCREEN } from './lib/desktop-session.mjs';
import { MAIN_TITLE } from './lib/player.mjs';
import { STATION_URL, station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';
import { motifHints, windowGeometry, windowTitle } from './lib/x11.mjs';

const MAIN_SIZE = { width: 1280, height: 800 };
const MOTIF_DECORATIONS_FLAG = 0x2;

const session = usePlayer('main-window', { mainWindow: true });

describe('main window as the window system sees it', () => {
  test(`its title is "${MAIN_TITLE}"`, async () => {
    assert.equal(await windowTitle(session.mainWindow), MAIN_TITLE);
  });

  test('it is 1280 × 800, centred across the screen', async () => {
    const { x, width, height } = await windowGeometry(session.mainWindow);
    assert.deepEqual({ width, height }, MAIN_SIZE);
    // Within the 1 px border that openbox keeps around undecorated windows.
    const centredX = (SCREEN.width - MAIN_SIZE.width) / 2;
    assert.ok(Math.abs(x - centredX) <= 1, `left edge at ${x}, centred would be ${centredX}`);
  });

  test('it asks for no system frame', async () => {
    const hints = await motifHints(session.mainWindow);
    assert.ok(hints, '_MOTIF_WM_HINTS is not set');
    assert.ok(
      hints.flags & MOTIF_DECORATIONS_FLAG,
      `decorations flag not set: ${JSON.stringify(hints)}`,
    );
    assert.equal(hints.decorations, 0);
  });
});

describe('security policy of the document', () => {
  test('a host the policy does not list is refused while the station answers', async () => {
    const foreign = process.env.E2E_FOREIGN_URL;
    const outcomes = await session.page.evaluate(
      async (foreignUrl, stationUrl) => {
        window.__e2eViolations = [];
        document.addEventListener('securitypolicyviolation', (event) =>
          window.__e2eViolations.push({
            directive: event.effectiveDirective,
            blocked: event.blockedURI,
          }),
        );
        const fetched = (url) =>
          fetch(url).then(
            (response) => (response.ok ? 'loaded' : `HTTP ${response.status}`),
            () => 'refused',
          );
        const image = (url) =>
          new Promise((resolve) => {
            const img = new Image();
            img.onload = () => resolve('loaded');
            img.onerror = () => resolve('refused');
            img.src = url;
          });
        return {
          foreignFetch: await fetched(`${foreignUrl}/data.json`),
          foreignImage: await image(`${foreignUrl}/pixel.png`),
          stationFetch: await fetched(`${stationUrl}/api/nowplaying/velmirana-fm`),
        };
      },
      foreign,
      STATION_URL,
    );
    assert.deepEqual(outcomes, {
      foreignFetch: 'refused',
      foreignImage: 'refused',
      stationFetch: 'loaded',
    });

    // Both the served policy and the document's own meta policy report each refusal.
    const violations = await waitFor(
      async () => {
        const seen = await session.page.evaluate(() => window.__e2eViolations);
        return seen.length >= 2 && seen;
      },
      { what: 'securitypolicyviolation events' },
    );
    const refused = new Set(
      violations.map(({ directive, blocked }) => `${directive} ${new URL(blocked).origin}`),
    );
    assert.deepEqual([...refused].sort(), [`connect-src ${foreign}`, `img-src ${foreign}`]);
    // Refused by the webview, not lost on the way: nothing reached the foreign origin.
    assert.equal((await station.stats()).foreignRequests, 0);
  });
});
