// Which second of the station's counter programme (tests/station/counter-programme.mjs) the main
// window plays, read off the spectrum frames it relays to the mini player.
import {
  COUNTER_SECONDS,
  TENS_FIRST_BIN,
  TENS_LAST_BIN,
  UNITS_FIRST_BIN,
} from '../../station/counter-programme.mjs';

// Long enough for the peaks of the second before to fade (the analyser keeps 0.8 of each bin
// from one frame to the next) and short enough to mostly fall within one second.
const SAMPLE_MS = 400;
// The analyser's bytes span 70 dB. A steady tone's own bin and the two beside it stand out; the
// next ones are 20 dB (73) lower, so a range whose other bins come within 8 dB (30) holds no
// single tone: speech, silence, a fading peak beside a rising one.
const CLEAR_MARGIN = 30;

/**
 * The second the main window plays, or null when what it plays carries no clear counter
 * (silence, the loop, a synthetic spectrum). Needs the relay recorded (recordRelay).
 */
export async function secondHeard(page) {
  return secondOfFrames(await heardFrames(page));
}

/** The spectrum frames that the main window relays over the next 0.4 s. */
export function heardFrames(page) {
  return page.evaluate(async (sampleMs) => {
    const record = window.__e2eRelay;
    if (!record) throw new Error('the relay is not recorded (recordRelay)');
    const frames = [];
    let seen = record.frames;
    const until = performance.now() + sampleMs;
    while (performance.now() < until) {
      await new Promise((resolve) => setTimeout(resolve, 5));
      if (record.frames === seen) continue;
      seen = record.frames;
      frames.push(record.lastFrame);
    }
    return frames;
  }, SAMPLE_MS);
}

/** Keeps every spectrum frame that the main window relays from now on, for keptFrames. */
export function keepRelayedFrames(page) {
  return page.evaluate(() => {
    const kept = [];
    window.electronAPI.onFreqData((payload) =>
      kept.push(typeof payload === 'string' ? JSON.parse(payload) : payload),
    );
    window.__e2eKeptFrames = kept;
  });
}

/** The frames kept since keepRelayedFrames, oldest first. */
export function keptFrames(page) {
  return page.evaluate(() => window.__e2eKeptFrames);
}

/**
 * The second that most frames with a clear counter read, or null when fewer than a third of the
 * frames read it: speech may look like a counter in a frame or two, a tone holds through them.
 */
export function secondOfFrames(frames) {
  const counts = new Map();
  for (const frame of frames) {
    const second = secondOfFrame(frame);
    if (second !== null) counts.set(second, (counts.get(second) ?? 0) + 1);
  }
  let best = null;
  for (const [second, count] of counts) {
    if (best === null || count > counts.get(best)) best = second;
  }
  return best !== null && counts.get(best) * 3 >= frames.length ? best : null;
}

/** The second one frame reads, or null. */
export function secondOfFrame(frame) {
  const units = clearPeak(frame, UNITS_FIRST_BIN, UNITS_FIRST_BIN + 9);
  const tens = clearPeak(frame, TENS_FIRST_BIN, TENS_LAST_BIN);
  if (units === null || tens === null) return null;
  return (tens - TENS_FIRST_BIN) * 10 + (units - UNITS_FIRST_BIN);
}

/** `a - b` in seconds of the counter's round, from -300 to 299. */
export function secondsApart(a, b) {
  const half = COUNTER_SECONDS / 2;
  return ((((a - b + half) % COUNTER_SECONDS) + COUNTER_SECONDS) % COUNTER_SECONDS) - half;
}

function clearPeak(frame, first, last) {
  let peak = first;
  for (let bin = first + 1; bin <= last; bin++) if (frame[bin] > frame[peak]) peak = bin;
  for (let bin = first; bin <= last; bin++) {
    if (Math.abs(bin - peak) >= 2 && frame[bin] > frame[peak] - CLEAR_MARGIN) return null;
  }
  return peak;
}
