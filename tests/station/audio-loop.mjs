// The stream's programme: one short spoken line over a soft tone, encoded once as a 128 kb/s,
// 44.1 kHz MP3 and cut into frames so the stream can be paced frame by frame.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, renameSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const SAMPLE_RATE = 44100;
const LOOP_SECONDS = 8;
const SPOKEN_LINE = 'Velmirana FM. The voice of stillness. This is the local test station.';
export const CACHE_DIR = path.join(os.tmpdir(), 'velmirana-station-cache');
const LOOP_FILE = path.join(CACHE_DIR, 'loop-128k-44k1-lp17-v2.mp3');

const MPEG1_LAYER3_KBPS = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320];
const MPEG1_SAMPLE_RATES = [44100, 48000, 32000];
const SAMPLES_PER_FRAME = 1152;

/** Returns the loop as MP3 frames, building and caching it on first use. */
export function loadLoopFrames() {
  return loadEncodedFrames(LOOP_FILE, () => {
    const speech = readWavMono16(
      execFileSync('espeak-ng', ['-s', '150', '--stdout', SPOKEN_LINE], { stdio: 'pipe' }),
    );
    return mixProgramme(speech);
  });
}

/**
 * Returns the MP3 frames of `file` in the cache, first encoding into it what `makePcm` answers
 * (16-bit little-endian stereo at 44.1 kHz) when it is not there yet.
 */
export function loadEncodedFrames(file, makePcm) {
  if (!existsSync(file)) encode(makePcm(), file);
  const frames = splitFrames(readFileSync(file));
  if (frames.length === 0) throw new Error(`no MPEG audio frames in ${file}`);
  return { frames, frameSeconds: SAMPLES_PER_FRAME / SAMPLE_RATE };
}

function encode(pcm, file) {
  mkdirSync(path.dirname(file), { recursive: true });
  // Written beside the final name and renamed, so a second server starting meanwhile never
  // reads half a file.
  const partial = `${file}.${process.pid}.part`;
  try {
    execFileSync(
      'lame',
      [
        '--quiet',
        '-r',
        '-s',
        '44.1',
        '--signed',
        '--little-endian',
        '--bitwidth',
        '16',
        '-m',
        'j',
        '-b',
        '128',
        '--cbr',
        // A fixed low-pass leaves the spectrum empty above 17 kHz, which tells a measured
        // spectrum apart from a synthetic one.
        '--lowpass',
        '17',
        '-t',
        '-',
        partial,
      ],
      { input: pcm, stdio: 'pipe' },
    );
    renameSync(partial, file);
  } finally {
    rmSync(partial, { force: true });
  }
}

function readWavMono16(wav) {
  let offset = 12;
  let sampleRate = 22050;
  while (offset + 8 <= wav.length) {
    const id = wav.toString('ascii', offset, offset + 4);
    const size = wav.readUInt32LE(offset + 4);
    if (id === 'fmt ') sampleRate = wav.readUInt32LE(offset + 12);
    // espeak-ng writing to a pipe cannot seek back, so the data chunk's size may be a
    // placeholder: take everything that follows.
    if (id === 'data') return { sampleRate, samples: wav.subarray(offset + 8) };
    offset += 8 + size;
  }
  throw new Error('espeak-ng produced no WAV data');
}

/** Speech in the middle, over two quiet sine tones whose swell returns to zero at the loop's end. */
function mixProgramme(speech) {
  const frameCount = SAMPLE_RATE * LOOP_SECONDS;
  const out = Buffer.alloc(frameCount * 4);
  const speechSamples = speech.samples.length >> 1;
  const step = speech.sampleRate / SAMPLE_RATE;
  const speechStart = SAMPLE_RATE * 0.5;
  for (let i = 0; i < frameCount; i++) {
    const t = i / SAMPLE_RATE;
    const swell = 0.5 - 0.5 * Math.cos((2 * Math.PI * t) / LOOP_SECONDS);
    let value =
      (0.04 + 0.06 * swell) *
      (Math.sin(2 * Math.PI * 220 * t) + 0.6 * Math.sin(2 * Math.PI * 330 * t));
    const source = (i - speechStart) * step;
    if (source >= 0 && source < speechSamples - 1) {
      const k = Math.floor(source);
      const a = speech.samples.readInt16LE(k * 2);
      const b = speech.samples.readInt16LE(k * 2 + 2);
      value += ((a + (b - a) * (source - k)) / 32768) * 0.8;
    }
    const sample = Math.max(-32768, Math.min(32767, Math.round(value * 32767)));
    out.writeInt16LE(sample, i * 4);
    out.writeInt16LE(sample, i * 4 + 2);
  }
  return out;
}

function splitFrames(mp3) {
  const frames = [];
  let offset = 0;
  while (offset + 4 <= mp3.length) {
    const length = mpeg1Layer3FrameLength(mp3, offset);
    if (length === 0 || offset + length > mp3.length) {
      offset += 1;
      continue;
    }
    frames.push(mp3.subarray(offset, offset + length));
    offset += length;
  }
  return frames;
}

/** The length of the MPEG-1 Layer III frame whose header starts at `offset`, or 0 if none does. */
export function mpeg1Layer3FrameLength(buffer, offset) {
  const b1 = buffer[offset + 1];
  const b2 = buffer[offset + 2];
  const isSync = buffer[offset] === 0xff && (b1 & 0xe0) === 0xe0;
  const isMpeg1Layer3 = ((b1 >> 3) & 0x3) === 0x3 && ((b1 >> 1) & 0x3) === 0x1;
  if (!isSync || !isMpeg1Layer3) return 0;
  const kbps = MPEG1_LAYER3_KBPS[b2 >> 4];
  const sampleRate = MPEG1_SAMPLE_RATES[(b2 >> 2) & 0x3];
  if (!kbps || !sampleRate) return 0;
  return Math.floor((144000 * kbps) / sampleRate) + ((b2 >> 1) & 0x1);
}
