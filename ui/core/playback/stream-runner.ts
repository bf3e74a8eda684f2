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

export const spectrumBins = 128;

/** The part of the player's store that the runner fills: the element, its graph, the flags. */
export interface StreamOutput extends StreamFlags {
  audioElement: HTMLAudioElement | null;
  audioContext: AudioContext | null;
  analyser: AnalyserNode | null;
  frequencyData: Uint8Array<ArrayBuffer> | null;
}

export interface StreamRunnerHost {
  read(): StreamOutput;
  write(changes: Partial<StreamOutput>): void;
  settings(): StreamSettings;
}

export interface StreamRunner {
  dispatch(event: StreamEvent): void;
  /** The element in the run's first mode, before any request. */
  createElement(): HTMLAudioElement;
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

const elementEvents: Array<[string, StreamEvent]> = [
  ['playing', { type: 'element-playing' }],
  ['pause', { type: 'element-paused' }],
  ['waiting', { type: 'element-waiting' }],
  ['canplay', { type: 'element-can-play' }],
  ['error', { type: 'element-error' }],
  ['ended', { type: 'element-ended' }],
];

/**
 * Holds the stream's state and performs what its transitions ask: the element and its audio
 * graph, the watch's timers, and the flags the views read, which it writes from the state alone.
 */
export function createStreamRunner(host: StreamRunnerHost): StreamRunner {
  let state = initialStreamState;
  const watch = new StreamWatch();

  function createElement(mode: CrossOriginMode = 'anonymous'): HTMLAudioElement {
    const audio = new Audio();
    audio.preload = 'none';
    if (mode === 'anonymous') audio.crossOrigin = 'anonymous';
    for (const [name, event] of elementEvents) {
      // A replaced element's late events belong to no request.
      audio.addEventListener(name, () => host.read().audioElement === audio && dispatch(event));
    }
    return audio;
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

  function load(request: number, attempt: number, mode: CrossOriginMode): void {
    const audio = elementFor(mode);
    if (mode === 'anonymous' && !host.read().audioContext) connectAudioGraph(audio);
    const context = host.read().audioContext;
    if (context?.state === 'suspended') context.resume().catch(() => undefined);

    const address = addressOf(attempt);
    console.info('[Radio] Playing stream:', address);
    audio.src = freshStreamAddress(address, Date.now());
    audio.load();
    audio.play().catch((reason: unknown) => dispatch({ type: 'play-refused', request, reason }));
  }

  function perform(effect: StreamEffect): void {
    const audio = host.read().audioElement;
    switch (effect.type) {
      case 'load':
        load(effect.request, effect.attempt, effect.mode);
        return;
      case 'silence':
        if (audio) silence(audio);
        return;
      case 'await-playing':
        watch.awaitPlaying(() => dispatch({ type: 'start-timed-out', request: effect.request }));
        return;
      case 'watch-progress':
        if (audio)
          watch.watchProgress(audio, () => dispatch({ type: 'stalled', request: effect.request }));
        return;
      case 'wait-for-retry':
        watch.waitForRetry(
          effect.delayMs,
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
    const next = transition(state, event, host.settings());
    state = next.state;
    publish(previous);
    for (const effect of next.effects) perform(effect);
  }

  return { dispatch, createElement: () => createElement(), state: () => state };
}
