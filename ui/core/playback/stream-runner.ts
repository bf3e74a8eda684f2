import { buildAudioGraph } from './audio-graph';
import { fallbackStreamAddress, streamAddress } from './playback-config';
import { attemptAddress, freshStreamAddress } from './reconnect-schedule';
import { rememberStreamWanted } from './resume-after-reload';
import {
  type CrossOriginMode,
  initialStreamState,
  type StreamEffect,
  type StreamEvent,
  type StreamFlags,
  type StreamSettings,
  type StreamState,
  streamFlags,
  transition,
  wantsSound,
} from './stream-machine';
import { StreamWatch } from './stream-watch';
import { watchForWaking } from './wake-watch';
import {
  createTimeShiftBuffer,
  inactiveTimeShift,
  type TimeShiftBuffer,
  type TimeShiftView,
} from '../time-shift/time-shift-buffer';
import type { MediaSourceHandle } from '../time-shift/source-buffer-feed';
import type { StreamTap } from '../time-shift/stream-tap';

export const spectrumBins = 128;

/** The part of the player's store that the runner fills: the element, its graph, the flags. */
export interface StreamOutput extends StreamFlags {
  audioElement: HTMLAudioElement | null;
  audioContext: AudioContext | null;
  analyser: AnalyserNode | null;
  frequencyData: Uint8Array<ArrayBuffer> | null;
}

/** Before any request: no element yet, nothing playing. */
export const restingStreamOutput: StreamOutput = {
  isPlaying: false,
  isLoading: false,
  isBuffering: false,
  isReconnecting: false,
  error: null,
  audioElement: null,
  audioContext: null,
  analyser: null,
  frequencyData: null,
};

export interface StreamRunnerHost {
  read(): StreamOutput;
  write(changes: Partial<StreamOutput>): void;
  /** The listener's choices that the stream's transitions read. */
  settings(): Pick<StreamSettings, 'autoReconnect'>;
  /**
   * The host's connection to the stream when the player keeps the last minutes of it (the
   * listener's switch is on and the engine can play from a buffer); null to play the address.
   */
  timeShiftTap(): StreamTap | null;
  /** A fresh media source for the element to play the time-shift buffer from. */
  openMediaSource(): MediaSourceHandle;
  /** How many seconds of the stream the time-shift buffer holds. */
  keptWindowSeconds: number;
  /** How many bytes it may hold at most, below the engine's quota for one source buffer. */
  keptWindowBytes: number;
  publishTimeShift(view: TimeShiftView): void;
}

export interface StreamRunner {
  dispatch(event: StreamEvent): void;
  /** Moves what is heard within the time-shift buffer; nothing without one. */
  seekBy(seconds: number): void;
  seekTo(at: number): void;
  goLive(): void;
  /** Lets go of the time-shift buffer (the listener switched time shift off). */
  dropTimeShiftBuffer(): void;
  /**
   * The element in the run's first mode, before any request; the window that creates it runs
   * the stream, so the watch for waking and the network starts with it.
   */
  createElement(): HTMLAudioElement;
  /** Ends the run: the stream stops and the watches with it. */
  release(): void;
  state(): StreamState;
}

const addressOf = (attempt: number) =>
  attemptAddress(attempt, streamAddress(), fallbackStreamAddress());

const modeOf = (audio: HTMLAudioElement): CrossOriginMode =>
  audio.crossOrigin === 'anonymous' ? 'anonymous' : 'none';

function silence(audio: HTMLAudioElement): void {
  audio.pause();
  // An empty source drops the connection to the live stream.
  audio.src = '';
}

const elementEvents: Array<[string, (audio: HTMLAudioElement) => StreamEvent]> = [
  ['playing', () => ({ type: 'element-playing' })],
  ['pause', () => ({ type: 'element-paused' })],
  ['waiting', () => ({ type: 'element-waiting' })],
  ['canplay', () => ({ type: 'element-can-play' })],
  [
    'error',
    (audio) => ({ type: 'element-error', beforeData: audio.readyState === audio.HAVE_NOTHING }),
  ],
  ['ended', () => ({ type: 'element-ended' })],
];

/** The element could not load its source at all (a refusal by CORS is one way). */
const sourceUnusable = (reason: unknown, audio: HTMLAudioElement): boolean =>
  reason instanceof DOMException &&
  reason.name === 'NotSupportedError' &&
  audio.readyState === audio.HAVE_NOTHING;

/**
 * Holds the stream's state and performs what its transitions ask: the element and its audio
 * graph, the watch's timers, and the flags the views read, which it writes from the state alone.
 */
export function createStreamRunner(host: StreamRunnerHost): StreamRunner {
  let state = initialStreamState;
  const watch = new StreamWatch();
  let buffer: TimeShiftBuffer | null = null;
  /** The stream's type cannot be time shifted: it plays the plain way until the document reloads. */
  let timeShiftUnsupported = false;
  let stopWatchingWakes: (() => void) | null = null;

  function createElement(mode: CrossOriginMode = 'anonymous'): HTMLAudioElement {
    const audio = new Audio();
    audio.preload = 'none';
    if (mode === 'anonymous') audio.crossOrigin = 'anonymous';
    for (const [name, event] of elementEvents) {
      // A replaced element's late events belong to no request.
      audio.addEventListener(name, () => {
        if (host.read().audioElement !== audio) return;
        const happened = event(audio);
        // Played from the buffer, an element error is the engine's decoding, never CORS.
        dispatch(
          happened.type === 'element-error' && buffer
            ? { ...happened, beforeData: false }
            : happened,
        );
      });
    }
    return audio;
  }

  const onOnline = () => dispatch({ type: 'network-back' });

  function watchWakes(): void {
    if (stopWatchingWakes) return;
    const stopTicking = watchForWaking(() => dispatch({ type: 'woke' }));
    window.addEventListener('online', onOnline);
    stopWatchingWakes = () => {
      stopTicking();
      window.removeEventListener('online', onOnline);
      stopWatchingWakes = null;
    };
  }

  function connectAudioGraph(audio: HTMLAudioElement): void {
    try {
      const { context, analyser } = buildAudioGraph(audio);
      host.write({
        audioContext: context,
        analyser,
        frequencyData: new Uint8Array(analyser.frequencyBinCount),
      });
    } catch (error) {
      console.warn('Web Audio API unavailable, using fallback animation:', error);
      host.write({ frequencyData: new Uint8Array(spectrumBins) });
    }
  }

  /**
   * The element for `mode`. A stream loaded without CORS gives the audio graph only silence, so
   * in that mode a fresh element plays straight to the output and the visualizers draw the
   * synthetic spectrum; the graph of the other mode is let go.
   */
  function elementFor(mode: CrossOriginMode): HTMLAudioElement {
    const current = host.read().audioElement!;
    if (modeOf(current) === mode) return current;
    const replacement = createElement(mode);
    replacement.volume = current.volume;
    silence(current);
    host
      .read()
      .audioContext?.close()
      .catch(() => undefined);
    host.write({
      audioElement: replacement,
      audioContext: null,
      analyser: null,
      frequencyData: new Uint8Array(spectrumBins),
    });
    return replacement;
  }

  function createBuffer(audio: HTMLAudioElement, tap: StreamTap): TimeShiftBuffer {
    const created = createTimeShiftBuffer(audio, {
      tap,
      media: host.openMediaSource(),
      windowSeconds: host.keptWindowSeconds,
      windowBytes: host.keptWindowBytes,
      // Read at each use: the clock may be replaced after the buffer was made.
      now: () => Date.now(),
      publish: host.publishTimeShift,
      data: () => dispatch({ type: 'source-data' }),
      ended: (beforeData, aheadSeconds) =>
        dispatch({ type: 'source-ended', beforeData, aheadSeconds }),
      unsupported: (reason) => {
        console.warn('[Radio] The stream cannot be time shifted; it plays the plain way:', reason);
        timeShiftUnsupported = true;
        dropTimeShiftBuffer();
        dispatch({ type: 'play' });
      },
      undecodable: (reason) => {
        // What the buffer held is lost, not the feature: the next request starts a fresh one.
        console.warn('[Radio] The time-shift buffer could not decode the stream:', reason);
        dropTimeShiftBuffer();
        dispatch({ type: 'source-ended', beforeData: false, aheadSeconds: 0 });
      },
      // Play after a long pause joins live, as a fresh start does.
      expired: () => dropTimeShiftBuffer(),
    });
    audio.src = created.url;
    return created;
  }

  const bufferAddress = (attempt: number) => freshStreamAddress(addressOf(attempt), Date.now());

  /** Plays from the time-shift buffer, creating it with the first request. */
  function loadFromBuffer(request: number, attempt: number, tap: StreamTap): void {
    const audio = host.read().audioElement!;
    if (!host.read().audioContext) connectAudioGraph(audio);
    const context = host.read().audioContext;
    if (context?.state === 'suspended') context.resume().catch(() => undefined);
    buffer ??= createBuffer(audio, tap);
    // A connection still filling the buffer (a pause) serves this request too.
    if (!buffer.connected()) buffer.open(bufferAddress(attempt));
    audio
      .play()
      .catch((reason: unknown) =>
        dispatch({ type: 'play-refused', request, reason, sourceUnusable: false }),
      );
  }

  function dropTimeShiftBuffer(): void {
    if (!buffer) return;
    const audio = host.read().audioElement;
    buffer.close();
    buffer = null;
    if (audio) silence(audio);
    host.publishTimeShift(inactiveTimeShift);
  }

  function load(request: number, attempt: number, mode: CrossOriginMode): void {
    const tap = timeShiftUnsupported ? null : host.timeShiftTap();
    if (tap) return loadFromBuffer(request, attempt, tap);
    dropTimeShiftBuffer();
    const audio = elementFor(mode);
    if (mode === 'anonymous' && !host.read().audioContext) connectAudioGraph(audio);
    const context = host.read().audioContext;
    if (context?.state === 'suspended') context.resume().catch(() => undefined);

    const address = addressOf(attempt);
    console.info('[Radio] Playing stream:', address);
    audio.src = freshStreamAddress(address, Date.now());
    audio.load();
    audio.play().catch((reason: unknown) =>
      dispatch({
        type: 'play-refused',
        request,
        reason,
        sourceUnusable: sourceUnusable(reason, audio),
      }),
    );
  }

  function perform(effect: StreamEffect): void {
    const audio = host.read().audioElement;
    switch (effect.type) {
      case 'load':
        load(effect.request, effect.attempt, effect.mode);
        return;
      case 'silence':
        if (audio && buffer) {
          // The place stays. Paused, the buffer fills on until it holds all it may ahead;
          // failed, the connection waits for the next request.
          audio.pause();
          if (effect.keepConnection) buffer.paused();
          else buffer.closeConnection();
        } else if (audio) silence(audio);
        return;
      case 'connect':
        buffer?.open(bufferAddress(effect.attempt));
        return;
      case 'drop-connection':
        buffer?.closeConnection();
        return;
      case 'await-playing':
        watch.awaitPlaying(() => dispatch({ type: 'start-timed-out', request: effect.request }));
        return;
      case 'watch-progress':
        if (audio)
          watch.watchProgress(audio, () => dispatch({ type: 'stalled', request: effect.request }));
        return;
      case 'await-steady':
        watch.awaitSteady(() => dispatch({ type: 'played-steadily', request: effect.request }));
        return;
      case 'wait-for-retry':
        watch.waitForRetry(
          effect,
          () => freshStreamAddress(addressOf(effect.nextAttempt), Date.now()),
          () => dispatch({ type: 'retry-due', request: effect.request }),
        );
        return;
      case 'stop-watch':
        watch.cancel();
        return;
      case 'report-refusal':
        console.error('Play error:', effect.reason);
        return;
      case 'report-plain-playback':
        console.warn(
          '[Radio] The stream plays without the audio graph: its request with CORS failed before ' +
            'any data (the server sends no Access-Control-Allow-Origin, or refused it), so the ' +
            'visualizers draw the synthetic spectrum until a request with CORS plays again',
        );
        return;
    }
  }

  function publish(previous: StreamState): void {
    if (wantsSound(previous) !== wantsSound(state)) rememberStreamWanted(wantsSound(state));
    const flags = streamFlags(state);
    const shown = host.read();
    const changed = (Object.keys(flags) as (keyof StreamFlags)[]).some(
      (key) => flags[key] !== shown[key],
    );
    if (changed) host.write(flags);
  }

  function dispatch(event: StreamEvent): void {
    const previous = state;
    const next = transition(state, event, {
      ...host.settings(),
      // Read at each use: the clock may be replaced after the buffer was made.
      now: () => Date.now(),
      random: Math.random,
    });
    state = next.state;
    publish(previous);
    for (const effect of next.effects) perform(effect);
  }

  return {
    dispatch,
    createElement: () => {
      watchWakes();
      return createElement();
    },
    state: () => state,
    seekBy: (seconds) => buffer?.seekBy(seconds),
    seekTo: (at) => buffer?.seekTo(at),
    goLive: () => {
      // Nothing buffered reaches live: the next connection does, landing on its first bytes.
      if (buffer && !buffer.goLive()) dispatch({ type: 'go-live' });
    },
    dropTimeShiftBuffer,
    release: () => {
      dispatch({ type: 'stop' });
      dropTimeShiftBuffer();
      stopWatchingWakes?.();
    },
  };
}
