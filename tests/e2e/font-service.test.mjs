import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

describe('A web-font service that takes the request and never answers', () => {
  // The style sheet is asked for by the document itself, before its script runs.
  const session = usePlayer('font-service-hangs', { stationModes: { fonts: 'hang' } });

  test('keeps neither the window from drawing its UI nor the player from starting', async () => {
    const { recentRequests } = await station.stats();
    assert.ok(
      recentRequests.some(({ url }) => url.startsWith('/css2')),
      'the document asked the font service for its style sheet',
    );
    await waitFor(
      () =>
        session.page.evaluate(
          () =>
            performance.getEntriesByName('first-contentful-paint').length > 0 &&
            document.querySelector('.player-bar-bg button[aria-label="Play"]') !== null,
        ),
      { what: 'the UI drawn, with its play button', timeoutMs: 5000 },
    );
  });
});

describe('A web-font service that answers', () => {
  const session = usePlayer('font-service-answers');

  test("has its style sheet applied to the window's own media once it arrives", async () => {
    await waitFor(
      () =>
        session.page.evaluate(() =>
          [...document.styleSheets].some(
            (sheet) => sheet.href?.includes('/css2?') && sheet.media.mediaText === 'all',
          ),
        ),
      { what: "the font service's style sheet in force for all media", timeoutMs: 5000 },
    );
  });
});
