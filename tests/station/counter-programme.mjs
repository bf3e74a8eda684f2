// The counter programme: 600 s in which each second says which one it is in two steady tones, so
// a test can read the second a listener hears off the player's spectrum. The player's analyser
// splits 0 to 22.05 kHz into 128 bins (an FFT of 256 at 44.1 kHz); each tone sits on the centre
// of one bin: second k carries a "units" tone at bin 4 + k mod 10 and a "tens" tone at bin
// 20 + floor(k / 10). The highest, bin 79, is 13.6 kHz, under the encoder's 17 kHz low-pass.
import path from 'node:path';
import { CACHE_DIR, SAMPLE_RATE, loadEncodedFrames } from './audio-loop.mjs';

export const COUNTER_SECONDS = 600;
export const ANALYSER_FFT_SIZE = 256;
export const UNITS_FIRST_BIN = 4;
export const TENS_FIRST_BIN = 20;
export const TENS_LAST_BIN = TENS_FIRST_BIN + COUNTER_SECONDS / 10 - 1;

// Each tone well below full scale: the analyser's bytes top out at -30 dBFS, and a peak clipped
// there would tie with its neighbours.
const TONE_AMPLITUDE = 0.05;
const COUNTER_FILE = path.join(CACHE_DIR, 'counter-600s-128k-44k1-lp17-v1.mp3');

/** The analyser bins of second `k`'s two tones. */
export function counterBins(k) {
  return { units: UNITS_FIRST_BIN + (k % 10), tens: TENS_FIRST_BIN + Math.floor(k / 10) };
}

/** Returns the counter as MP3 frames, building and caching it on first use. */
export function loadCounterFrames() {
  const counter = loadEncodedFrames(COUNTER_FILE, counterPcm);
  // The encoder pads the end past a whole frame. A round is the frames that begin within the
  // 600 s: 6.5 ms longer, so in an hour on air the sound falls 40 ms behind the station's clock.
  const perRound = Math.ceil(COUNTER_SECONDS / counter.frameSeconds);
  return { ...counter, frames: counter.frames.slice(0, perRound) };
}

function counterPcm() {
  const perSecond = SAMPLE_RATE;
  const samples = new Int16Array(COUNTER_SECONDS * perSecond * 2);
  const binHz = SAMPLE_RATE / ANALYSER_FFT_SIZE;
  // The phases run on across each change of frequency: a jump would click, and a click spreads
  // over every bin.
  let unitsPhase = 0;
  let tensPhase = 0;
  for (let k = 0; k < COUNTER_SECONDS; k++) {
    const { units, tens } = counterBins(k);
    const unitsStep = (2 * Math.PI * units * binHz) / SAMPLE_RATE;
    const tensStep = (2 * Math.PI * tens * binHz) / SAMPLE_RATE;
    for (let i = k * perSecond; i < (k + 1) * perSecond; i++) {
      const value = TONE_AMPLITUDE * (Math.sin(unitsPhase) + Math.sin(tensPhase));
      const sample = Math.round(value * 32767);
      samples[i * 2] = sample;
      samples[i * 2 + 1] = sample;
      unitsPhase = (unitsPhase + unitsStep) % (2 * Math.PI);
      tensPhase = (tensPhase + tensStep) % (2 * Math.PI);
    }
  }
  return Buffer.from(samples.buffer);
}
