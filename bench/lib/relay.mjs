// The spectrum relay from the main window to the mini window, timed from the outside: the main
// window's send of each frame text and that text's arrival in the mini window's listeners.
import { epochNow } from './programs.mjs';
import { sleep } from '../../tests/e2e/lib/wait.mjs';

/**
 * How far a page's clock (performance.timeOrigin + performance.now(), epoch ms) is ahead of
 * ours: the sample with the shortest round trip, read at its midpoint. Each renderer process
 * converts its monotonic clock to the epoch on its own, so the two windows are each referred to
 * this process's clock rather than trusted to agree.
 */
export async function clockOffset(page, samples = 25) {
  let best = null;
  for (let i = 0; i < samples; i++) {
    const sent = epochNow();
    const pageTime = await page.evaluate(() => performance.timeOrigin + performance.now());
    const received = epochNow();
    const roundTrip = received - sent;
    if (!best || roundTrip < best.roundTrip) {
      best = { roundTrip, offset: pageTime - (sent + received) / 2 };
    }
  }
  return best;
}

/** Wraps the main window's frame sender and listens in the mini window; records nothing yet. */
export async function instrumentRelay(main, mini) {
  await main.evaluate(() => {
    const api = window.electronAPI;
    const send = api.broadcastFreqData;
    const record = { on: false, sends: [] };
    window.__benchRelay = record;
    api.broadcastFreqData = (json) => {
      if (record.on) record.sends.push([performance.timeOrigin + performance.now(), json]);
      return send(json);
    };
  });
  await mini.evaluate(() => {
    const record = { on: false, arrivals: [] };
    window.__benchRelay = record;
    window.electronAPI.onFreqData((json) => {
      if (record.on) record.arrivals.push([performance.timeOrigin + performance.now(), json]);
    });
  });
  // The listener is registered once the mini window's channel answers.
  await sleep(500);
}

const setRecording = (page, on) =>
  page.evaluate((value) => {
    window.__benchRelay.on = value;
  }, on);

/**
 * Records the relay for `seconds` and returns { fps, latencies (ms, sorted), matched, arrivals,
 * skew } where skew is how far the mini window's clock was found ahead of the main window's.
 */
export async function measureRelay(main, mini, seconds) {
  const [mainClock, miniClock] = [await clockOffset(main), await clockOffset(mini)];
  // The mini window starts first, so every frame sent while recording can be seen arriving.
  await setRecording(mini, true);
  await setRecording(main, true);
  await sleep(seconds * 1000);
  await setRecording(main, false);
  // Frames still in flight arrive within a moment.
  await sleep(300);
  await setRecording(mini, false);
  const sends = await main.evaluate(() => window.__benchRelay.sends);
  const arrivals = await mini.evaluate(() => window.__benchRelay.arrivals);

  // The relay keeps order: each arrival is the oldest unmatched send of the same text.
  const latencies = [];
  let next = 0;
  for (const [arrivedAt, text] of arrivals) {
    let found = -1;
    for (let i = next; i < sends.length && i < next + 120; i++) {
      if (sends[i][1] === text) {
        found = i;
        break;
      }
    }
    if (found < 0) continue;
    const sentAt = sends[found][0] - mainClock.offset;
    latencies.push(arrivedAt - miniClock.offset - sentAt);
    next = found + 1;
  }
  latencies.sort((a, b) => a - b);

  const times = arrivals.map(([at]) => at);
  const span = times.length > 1 ? (times.at(-1) - times[0]) / 1000 : 0;
  return {
    fps: span > 0 ? (times.length - 1) / span : 0,
    sendFps: sends.length / seconds,
    latencies,
    matched: latencies.length,
    arrivals: arrivals.length,
    sends: sends.length,
    skew: miniClock.offset - mainClock.offset,
    clockUncertainty: (mainClock.roundTrip + miniClock.roundTrip) / 2,
  };
}

export function percentile(sorted, p) {
  if (!sorted.length) return NaN;
  const rank = Math.min(sorted.length - 1, Math.max(0, Math.ceil((p / 100) * sorted.length) - 1));
  return sorted[rank];
}
