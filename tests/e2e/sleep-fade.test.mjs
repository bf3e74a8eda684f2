// The sleep timer's fade-out, with the page's clock moved to the timer's last seconds.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { latestRadioState } from './lib/in-page.mjs';
import { clickButton, SIDEBAR } from './lib/navigation.mjs';
import { heardVolumes, movePageClock, recordHeardVolumes } from './lib/page-clock.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

const DIALOG = '//*[@role="dialog"]';

const session = usePlayer('sleep-fade', { play: true });

test("the last 30 s fade to silence, then the pause gives the listener's volume back", async () => {
  const page = session.page;
  const chosen = (await latestRadioState(page)).volume;
  await clickButton(page, 'Sleep Timer', { within: SIDEBAR, prefix: true });
  await clickButton(page, '5 min', { within: DIALOG });
  await recordHeardVolumes(page);

  // 20 s before the end.
  await movePageClock(page, (5 * 60 - 20) * 1000);
  const falling = await waitFor(
    async () => {
      const heard = await heardVolumes(page);
      return heard.length >= 5 && heard.at(-1) < chosen / 2 && heard;
    },
    { what: 'the heard volume to fall below half the chosen one', timeoutMs: 30_000 },
  );
  assert.ok(
    falling.every((volume, index) => index === 0 || volume <= falling[index - 1]),
    `the heard volume went up during the fade: ${falling}`,
  );
  assert.ok(falling[0] < chosen, `the fade began at ${falling[0]}, not below ${chosen}`);
  assert.equal((await latestRadioState(page)).volume, chosen, 'the slider showed the fade');

  await movePageClock(page, 25_000);
  await waitFor(async () => !(await latestRadioState(page)).isPlaying, {
    what: 'the timer to pause the stream',
    timeoutMs: 10_000,
  });
  await waitFor(async () => (await heardVolumes(page)).at(-1) === chosen, {
    what: `the element to be given the chosen volume ${chosen} again`,
  });
  assert.equal((await latestRadioState(page)).volume, chosen);
});
