// The station's counter programme read back from the player: the second it plays trails the
// station's live second by the player's buffer, moves on with it, and is live again after a
// reconnect; the loop reads as no second at all.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { ANALYSER_FFT_SIZE, COUNTER_SECONDS, counterBins } from '../station/counter-programme.mjs';
import { heardFrames, secondHeard, secondOfFrames, secondsApart } from './lib/heard-second.mjs';
import { clickPlayButton, latestRadioState, startPlaying } from './lib/in-page.mjs';
import { station } from './lib/station.mjs';
import { switchPauseAndRewind } from './lib/time-shift.mjs';
import { usePlayer } from './lib/use-player.mjs';
import { waitFor } from './lib/wait.mjs';

// The station's burst puts a new listener 2 s behind live; the player's own buffer and a loaded
// machine's stalls add to that.
const MOST_SECONDS_BEHIND = 6;
// One full turn of the loop, speech and the quiet stretch after it.
const LOOP_MS = 8000;

const SAMPLE_RATE = 44100;

describe('reading the counter off spectrum frames', () => {
  test('the middle of every second reads as that second', () => {
    const analyser = createAnalyser();
    const wrong = [];
    for (let k = 0; k < COUNTER_SECONDS; k++) {
      const pcm = counterPcm(k, 1);
      const frame = analyser.frameAt(pcm, SAMPLE_RATE / 2, { smoothed: false });
      const read = secondOfFrames([frame]);
      if (read !== k) wrong.push(`${k} read as ${read}`);
    }
    assert.deepEqual(wrong, []);
  });

  for (const k of [9, 44, 599]) {
    test(`across the change from second ${k}, 0.4 s of frames read as the second before or after`, () => {
      const next = (k + 1) % COUNTER_SECONDS;
      const analyser = createAnalyser();
      const pcm = counterPcm(k, 2);
      // 60 frames a second, as the main window relays them, from 0.5 s before the change.
      const frames = [];
      for (let at = SAMPLE_RATE / 2; at < (SAMPLE_RATE * 3) / 2; at += SAMPLE_RATE / 60) {
        frames.push(analyser.frameAt(pcm, Math.round(at)));
      }
      const reads = [];
      for (let first = 0; first + 24 <= frames.length; first += 1) {
        reads.push(secondOfFrames(frames.slice(first, first + 24)));
      }
      assert.equal(reads[0], k);
      assert.equal(reads.at(-1), next);
      assert.deepEqual(
        reads.filter((read) => read !== k && read !== next),
        [],
      );
    });
  }

  test('silence and noise read as no second', () => {
    const analyser = createAnalyser();
    const silence = new Float64Array(SAMPLE_RATE);
    let seed = 1;
    const noise = silence.map(() => {
      seed = (seed * 1103515245 + 12345) % 2 ** 31;
      return (seed / 2 ** 31 - 0.5) * 0.2;
    });
    for (const pcm of [silence, noise]) {
      const frames = [];
      for (let at = 4096; at < SAMPLE_RATE; at += 735) frames.push(analyser.frameAt(pcm, at));
      assert.equal(secondOfFrames(frames), null);
    }
  });

  test('seconds apart count across the end of the round', () => {
    assert.equal(secondsApart(2, 598), 4);
    assert.equal(secondsApart(598, 2), -4);
    assert.equal(secondsApart(17, 17), 0);
    assert.equal(secondsApart(300, 0), -300);
    assert.equal(secondsApart(299, 0), 299);
  });
});

describe('the counter programme as the player plays it', () => {
  const session = usePlayer('heard-second', {
    stationModes: { programme: 'counter' },
    play: true,
  });

  /** The second heard, then the station's live second, and how far the first trails. */
  async function heardAndLive() {
    const heard = await secondHeard(session.page);
    const { liveSecond } = await station.stats();
    return { heard, liveSecond, behind: heard === null ? null : secondsApart(liveSecond, heard) };
  }
  const nearLive = (reading) =>
    reading.heard !== null && reading.behind >= 0 && reading.behind <= MOST_SECONDS_BEHIND;
  const readingNearLive = async () => {
    const reading = await heardAndLive();
    return nearLive(reading) && reading;
  };

  test('the second heard trails the live second by a few seconds and moves on with it', async () => {
    const first = await waitFor(readingNearLive, {
      what: `a second heard at most ${MOST_SECONDS_BEHIND} s behind live`,
      timeoutMs: 20_000,
    });
    const later = await waitFor(
      async () => {
        const reading = await heardAndLive();
        return reading.heard !== null && secondsApart(reading.heard, first.heard) >= 5 && reading;
      },
      { what: `the second heard to move on 5 s from ${first.heard}`, timeoutMs: 20_000 },
    );
    assert.ok(nearLive(later), JSON.stringify({ first, later }));
  });

  test('after pause and play the second heard is near live again, not the start of the programme', async () => {
    const { page } = session;
    // The plain player, which lets go of the stream on Pause: a new connection lands at live.
    await switchPauseAndRewind(page, false);
    // Far enough into the programme that its start cannot pass for a second near live.
    await waitFor(async () => (await station.stats()).liveSecond >= 20, {
      what: 'the counter to reach its 20th second',
      timeoutMs: 30_000,
    });
    await clickPlayButton(page);
    await waitFor(async () => (await latestRadioState(page))?.isPlaying === false, {
      what: 'the player to pause',
    });
    await waitFor(async () => (await station.stats()).streamsOpen === 0, {
      what: 'the stream connection to close',
    });
    // A paused player's spectrum holds its last frame; once live has moved past the bound, that
    // frame cannot pass for a second near live.
    const pausedAt = (await station.stats()).liveSecond;
    await waitFor(
      async () => secondsApart((await station.stats()).liveSecond, pausedAt) > MOST_SECONDS_BEHIND,
      { what: 'live to move on while paused', timeoutMs: 20_000 },
    );
    await startPlaying(page);
    await waitFor(readingNearLive, {
      what: `a second heard at most ${MOST_SECONDS_BEHIND} s behind live after playing again`,
      timeoutMs: 20_000,
    });
  });

  test('with the loop back on air, what the player plays reads as no second', async () => {
    await station.control({ programme: 'loop' });
    const audibleLoop = async () => {
      const frames = await heardFrames(session.page);
      const audible = frames.some((frame) => frame.some((value) => value > 0));
      return { audible, second: secondOfFrames(frames) };
    };
    // The counter still in the player's buffer plays out first.
    await waitFor(
      async () => {
        const { audible, second } = await audibleLoop();
        return audible && second === null;
      },
      { what: 'the loop to be heard', timeoutMs: 20_000 },
    );
    const readings = [];
    for (const until = Date.now() + LOOP_MS; Date.now() < until;) {
      readings.push(await audibleLoop());
    }
    assert.ok(readings.filter(({ audible }) => audible).length >= 10, JSON.stringify(readings));
    assert.deepEqual(
      readings.filter(({ second }) => second !== null),
      [],
    );
  });
});

/** `seconds` of the counter from second `k` on, as the station's PCM has them (one channel). */
function counterPcm(k, seconds) {
  const pcm = new Float64Array(SAMPLE_RATE * seconds);
  const binHz = SAMPLE_RATE / ANALYSER_FFT_SIZE;
  let unitsPhase = 0;
  let tensPhase = 0;
  for (let s = 0; s < seconds; s++) {
    const { units, tens } = counterBins((k + s) % COUNTER_SECONDS);
    for (let i = s * SAMPLE_RATE; i < (s + 1) * SAMPLE_RATE; i++) {
      pcm[i] = 0.05 * (Math.sin(unitsPhase) + Math.sin(tensPhase));
      unitsPhase += (2 * Math.PI * units * binHz) / SAMPLE_RATE;
      tensPhase += (2 * Math.PI * tens * binHz) / SAMPLE_RATE;
    }
  }
  return pcm;
}

/**
 * The player's analyser as Web Audio defines it: a Blackman window over the last 256 samples,
 * magnitudes over 256, each bin keeping 0.8 of the frame before, -100 to -30 dB as 0 to 255.
 */
function createAnalyser() {
  const size = ANALYSER_FFT_SIZE;
  const bins = size / 2;
  const window = Array.from(
    { length: size },
    (_, n) =>
      0.42 - 0.5 * Math.cos((2 * Math.PI * n) / size) + 0.08 * Math.cos((4 * Math.PI * n) / size),
  );
  const cos = Array.from({ length: size }, (_, n) => Math.cos((2 * Math.PI * n) / size));
  const sin = Array.from({ length: size }, (_, n) => Math.sin((2 * Math.PI * n) / size));
  let smoothedMagnitudes = new Float64Array(bins);
  return {
    frameAt(pcm, end, { smoothed = true } = {}) {
      const magnitudes = new Float64Array(bins);
      for (let k = 0; k < bins; k++) {
        let re = 0;
        let im = 0;
        for (let n = 0; n < size; n++) {
          const x = pcm[end - size + n] * window[n];
          re += x * cos[(k * n) % size];
          im -= x * sin[(k * n) % size];
        }
        const magnitude = Math.hypot(re, im) / size;
        magnitudes[k] = smoothed ? 0.8 * smoothedMagnitudes[k] + 0.2 * magnitude : magnitude;
      }
      smoothedMagnitudes = magnitudes;
      return Array.from(magnitudes, (magnitude) => {
        const db = 20 * Math.log10(magnitude);
        return Math.max(0, Math.min(255, Math.floor((255 * (db + 100)) / 70)));
      });
    },
  };
}
