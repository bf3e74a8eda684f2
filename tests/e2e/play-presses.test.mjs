// Impatient hands: a second press on "Play Live" while the stream connects is the same wish.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { latestRadioState } from './lib/in-page.mjs';
import { findButton } from './lib/navigation.mjs';
import { station } from './lib/station.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { sleep, waitFor } from './lib/wait.mjs';

const CARD_BUTTON = '//main';
// Presses further apart than the 600 ms in which the player takes them for one.
const SEPARATE_PRESSES_MS = 700;

describe('pressing "Play Live"', () => {
  // The plain player's presses: a new connection to the live stream on each Play.
  const session = usePlayer('play-presses', { pauseAndRewind: false, play: true });

  test('a double click after Pause plays', async () => {
    const { page } = session;
    await (await findButton(page, 'Pause Stream', { within: CARD_BUTTON })).click();
    await waitFor(async () => (await station.stats()).streamsOpen === 0, {
      what: 'the station to see the listener leave',
    });
    // A while after the pause: presses closer than 600 ms to it would be one with it.
    await sleep(SEPARATE_PRESSES_MS);
    const button = await findButton(page, 'Play Live', { within: CARD_BUTTON });
    // When the document received the clicks: a loaded machine may deliver them further apart.
    await page.evaluate(() => {
      window.__e2eClicks = [];
      document.addEventListener('click', (event) => window.__e2eClicks.push(event.timeStamp), true);
    });
    await button.click();
    await sleep(200);
    await button.click();
    await waitFor(async () => (await latestRadioState(page))?.isPlaying, {
      what: 'the stream to play after a double click',
      timeoutMs: 20_000,
    }).catch(async (error) => {
      const [first, second] = await page.evaluate(() => window.__e2eClicks);
      throw new Error(
        `${error.message}; the clicks arrived ${Math.round(second - first)} ms apart`,
      );
    });
    assert.ok((await station.stats()).streamsOpen >= 1, 'no listener at the stream server');
  });

  test('while the stream connects the card says so, and a press then stops connecting', async () => {
    const { page } = session;
    await sleep(SEPARATE_PRESSES_MS);
    await (await findButton(page, 'Pause Stream', { within: CARD_BUTTON })).click();
    await station.control({ stream: 'slow' });
    await sleep(SEPARATE_PRESSES_MS);
    await (await findButton(page, 'Play Live', { within: CARD_BUTTON })).click();
    const connecting = await findButton(page, 'Connecting…', { within: CARD_BUTTON });
    assert.equal(await connecting.evaluate((element) => element.ariaLabel), 'Stop connecting');
    await sleep(SEPARATE_PRESSES_MS);
    await connecting.click();
    await findButton(page, 'Play Live', { within: CARD_BUTTON });
    const latest = await latestRadioState(page);
    assert.equal(latest.isLoading, false);
    assert.equal(latest.isPlaying, false);
  });
});
