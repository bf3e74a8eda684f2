import { probingAfterDropMs, type Random, reconnectWaitMs } from './reconnect-schedule';
import { liveToleranceMs } from '../time-shift/segments';

export const streamFailedMessage = 'Stream connection failed. Please try again.';
export const playRefusedMessage = 'Could not play stream. Check your connection.';

/** How the element asks for the stream: a server without CORS headers needs no mode at all. */
export type CrossOriginMode = 'anonymous' | 'none';

/**
 * The failures since the stream last played steadily, which the reconnect schedule counts: a
 * start that drops again within seconds does not end the streak.
 */
interface Streak {
  failuresInARow: number;
  /** When the streak's first failure happened (ms since the epoch); null without one. */
  droppedAt: number | null;
}

/** One request for the stream: its id, which attempt of the user's play it is, and its mode. */
interface StreamRequest extends Streak {
  /** Events and answers that name an older request are ignored. */
  request: number;
  /** 0 for the user's own request; reconnect attempts count on from there. */
  attempt: number;
  mode: CrossOriginMode;
}

/**
 * Where the stream is. Only `loading`, `playing` and `waiting` mean that the user wants sound;
 * `idle` keeps the last request's id, so the next one is new.
 */
export type StreamState =
  | { phase: 'idle'; request: number; error: string | null }
  | (StreamRequest & {
      phase: 'loading';
      /** The element said it waits for data ("waiting") and has not said "canplay" since. */
      buffering: boolean;
    })
  | (StreamRequest & {
      phase: 'playing';
      buffering: boolean;
      /** The element paused on its own (not the user): the stream is kept, nothing is heard. */
      heldByElement: boolean;
    })
  | (Streak & {
      /**
       * The host's connection for time shift dropped while the listener hears buffered audio
       * behind live (or has paused): it is brought back by the same schedule, unheard.
       */
      phase: 'refilling';
      request: number;
      attempt: number;
      /** The listener paused: nothing is heard, the buffer fills on. */
      paused: boolean;
      buffering: boolean;
      connection: 'waiting' | 'connecting' | 'open';
    })
  | (Streak & {
      phase: 'waiting';
      /** The request that failed; the retry that ends this wait is the next one. */
      request: number;
      attempt: number;
      error: string;
    });

export type StreamPhase = StreamState['phase'];

export const initialStreamState: StreamState = { phase: 'idle', request: 0, error: null };

const noStreak: Streak = { failuresInARow: 0, droppedAt: null };

/** What happens to the stream: the listener's wishes, the element's reports and the watch's. */
export type StreamEvent =
  | { type: 'play' }
  | { type: 'stop' }
  | { type: 'element-playing' }
  | { type: 'element-paused' }
  | { type: 'element-waiting' }
  | { type: 'element-can-play' }
  /** `beforeData`: the element had received nothing of the stream when it failed. */
  | { type: 'element-error'; beforeData: boolean }
  | { type: 'element-ended' }
  | { type: 'start-timed-out'; request: number }
  | { type: 'stalled'; request: number }
  /** `sourceUnusable`: play() was refused because the source failed to load at all. */
  | { type: 'play-refused'; request: number; reason: unknown; sourceUnusable: boolean }
  | { type: 'retry-due'; request: number }
  | { type: 'played-steadily'; request: number }
  /** The system resumed from sleep: timers fired far later than asked. */
  | { type: 'woke' }
  /** The browser's network came back ("online"). */
  | { type: 'network-back' }
  /**
   * The listener asked for live while nothing buffered reaches it: the time-shift connection is
   * wanted now, its first audio being live.
   */
  | { type: 'go-live' }
  /** The time-shift connection brought its first audio. */
  | { type: 'source-data' }
  /**
   * The time-shift connection ended. `beforeData`: it brought no audio at all;
   * `aheadSeconds`: how much buffered audio lies ahead of what is heard.
   */
  | { type: 'source-ended'; beforeData: boolean; aheadSeconds: number };

/** What the runner does for a transition, in this order. */
export type StreamEffect =
  /** Give the element the address of `attempt` in `mode` and ask it to play. */
  | { type: 'load'; request: number; attempt: number; mode: CrossOriginMode }
  /**
   * Pause the element and let go of its connection. With time shift, `keepConnection` keeps the
   * host's connection filling the buffer (a pause); without it the connection closes (a failure).
   */
  | { type: 'silence'; keepConnection: boolean }
  /** Open the time-shift connection to the address of `attempt`, leaving playback alone. */
  | { type: 'connect'; attempt: number }
  /** Close the time-shift connection: what it held from before tells nothing. */
  | { type: 'drop-connection' }
  /** Fail `request` when it has not played within the start timeout. */
  | { type: 'await-playing'; request: number }
  /** Report `request` stalled when its position stands still. */
  | { type: 'watch-progress'; request: number }
  /** Report `request` as played steadily once it has played long enough to end the streak. */
  | { type: 'await-steady'; request: number }
  /**
   * Wait `delayMs`, or less when a probe finds `nextAttempt`'s address answering; probes run
   * only during the first `probeForMs` of the wait.
   */
  | {
      type: 'wait-for-retry';
      request: number;
      delayMs: number;
      nextAttempt: number;
      probeForMs: number;
    }
  | { type: 'stop-watch' }
  | { type: 'report-refusal'; reason: unknown }
  /** The stream plays without the audio graph: its request with CORS failed before any data. */
  | { type: 'report-plain-playback' };

/** What the transition reads besides the state and the event. */
export interface StreamSettings {
  /** The listener's choice that a dropped stream is brought back. */
  autoReconnect: boolean;
  /** Now, in ms since the epoch. */
  now: () => number;
  /** Draws the jitter of the reconnect waits. */
  random: Random;
}

export interface StreamTransition {
  state: StreamState;
  effects: StreamEffect[];
}

const unchanged = (state: StreamState): StreamTransition => ({ state, effects: [] });

function startRequest(
  previous: StreamState,
  attempt: number,
  streak: Streak,
  mode: CrossOriginMode = 'anonymous',
): StreamTransition {
  const request = previous.request + 1;
  return {
    state: { phase: 'loading', request, attempt, ...streak, mode, buffering: false },
    effects: [
      { type: 'load', request, attempt, mode },
      { type: 'await-playing', request },
    ],
  };
}

type Requesting = Extract<StreamState, { phase: 'loading' | 'playing' }>;
type Refilling = Extract<StreamState, { phase: 'refilling' }>;

const streakOf = ({ failuresInARow, droppedAt }: Streak): Streak => ({ failuresInARow, droppedAt });

/**
 * `beforeData`: the request failed before the element had anything of the stream, which is
 * how a server without CORS headers refuses a request in mode "anonymous".
 */
function fail(
  state: Requesting | Refilling,
  message: string,
  settings: StreamSettings,
  beforeData = false,
): StreamTransition {
  if (state.phase === 'loading' && state.mode === 'anonymous' && beforeData) {
    // Such a stream still plays straight through the element. The next request asks with CORS
    // again, so a server that gets its headers back has its spectrum measured again.
    const retry = startRequest(state, state.attempt, streakOf(state), 'none');
    return { state: retry.state, effects: [{ type: 'stop-watch' }, ...retry.effects] };
  }
  const { request, attempt } = state;
  if (!settings.autoReconnect) {
    return {
      state: { phase: 'idle', request, error: message },
      effects: [{ type: 'stop-watch' }, { type: 'silence', keepConnection: false }],
    };
  }
  const now = settings.now();
  const failuresInARow = state.failuresInARow + 1;
  const droppedAt = state.droppedAt ?? now;
  return {
    state: { phase: 'waiting', request, attempt, failuresInARow, droppedAt, error: message },
    effects: [
      { type: 'stop-watch' },
      // Whatever the element still holds of the failed request is let go.
      { type: 'silence', keepConnection: false },
      {
        type: 'wait-for-retry',
        request,
        delayMs: reconnectWaitMs(failuresInARow, settings.random),
        nextAttempt: attempt + 1,
        probeForMs: Math.max(0, droppedAt + probingAfterDropMs - now),
      },
    ],
  };
}

const isRequesting = (state: StreamState): state is Requesting =>
  state.phase === 'loading' || state.phase === 'playing';

/**
 * After sleep or a network change, what is left of a wait or a connection held from before
 * tells nothing: the stream is asked for at once, the streak going on.
 */
function askAgainNow(state: StreamState, settings: StreamSettings): StreamTransition {
  if (!settings.autoReconnect || state.phase === 'idle') return unchanged(state);
  if (state.phase === 'refilling') return connectAgain(state, [{ type: 'drop-connection' }]);
  const attempt = state.phase === 'waiting' ? state.attempt + 1 : state.attempt;
  const retry = startRequest(state, attempt, streakOf(state));
  const letGo: StreamEffect[] = state.phase === 'waiting' ? [] : [{ type: 'drop-connection' }];
  return { state: retry.state, effects: [{ type: 'stop-watch' }, ...letGo, ...retry.effects] };
}

/** The next attempt of an unheard reconnect starts now. */
function connectAgain(state: Refilling, before: StreamEffect[] = []): StreamTransition {
  const attempt = state.attempt + 1;
  return {
    state: { ...state, attempt, connection: 'connecting' },
    effects: [{ type: 'stop-watch' }, ...before, { type: 'connect', attempt }],
  };
}

/**
 * The time-shift connection ended. Paused, or with enough buffered audio ahead to play over the
 * drop, it is brought back unheard; otherwise the drop is the listener's, as the element's is.
 */
function sourceEnded(
  state: StreamState,
  aheadSeconds: number,
  settings: StreamSettings,
): StreamTransition {
  if (state.phase === 'waiting') return unchanged(state);
  if (state.phase === 'refilling' && state.connection === 'waiting') return unchanged(state);
  const paused = state.phase === 'idle' || (state.phase === 'refilling' && state.paused);
  const coversTheDrop = paused || aheadSeconds * 1000 >= liveToleranceMs;
  if (!settings.autoReconnect || !coversTheDrop) {
    return state.phase === 'idle' ? unchanged(state) : fail(state, streamFailedMessage, settings);
  }
  const now = settings.now();
  const streak = state.phase === 'idle' ? noStreak : streakOf(state);
  const failuresInARow = streak.failuresInARow + 1;
  const droppedAt = streak.droppedAt ?? now;
  const request = state.request;
  const attempt = state.phase === 'idle' ? 0 : state.attempt;
  return {
    state: {
      phase: 'refilling',
      request,
      attempt,
      failuresInARow,
      droppedAt,
      paused,
      buffering: state.phase === 'idle' ? false : state.buffering,
      connection: 'waiting',
    },
    effects: [
      { type: 'stop-watch' },
      {
        type: 'wait-for-retry',
        request,
        delayMs: reconnectWaitMs(failuresInARow, settings.random),
        nextAttempt: attempt + 1,
        probeForMs: Math.max(0, droppedAt + probingAfterDropMs - now),
      },
    ],
  };
}

/** The stream's one rule book: the next state and what to do for it. Pure. */
export function transition(
  state: StreamState,
  event: StreamEvent,
  settings: StreamSettings,
): StreamTransition {
  switch (event.type) {
    case 'play':
      return startRequest(state, 0, noStreak);

    case 'stop': {
      if (state.phase === 'refilling') {
        // The unheard reconnect goes on, so the buffer fills while paused.
        return {
          state: { ...state, paused: true },
          effects: [{ type: 'silence', keepConnection: true }],
        };
      }
      const error = state.phase === 'idle' || state.phase === 'waiting' ? state.error : null;
      return {
        state: { phase: 'idle', request: state.request + 1, error },
        effects: [{ type: 'stop-watch' }, { type: 'silence', keepConnection: true }],
      };
    }

    case 'element-playing': {
      if (state.phase === 'refilling') return unchanged({ ...state, buffering: false });
      if (state.phase === 'playing') {
        return unchanged({ ...state, buffering: false, heldByElement: false });
      }
      if (state.phase !== 'loading') return unchanged(state);
      const { request } = state;
      const effects: StreamEffect[] = [{ type: 'watch-progress', request }];
      if (state.failuresInARow > 0) effects.push({ type: 'await-steady', request });
      if (state.mode === 'none') effects.push({ type: 'report-plain-playback' });
      return {
        state: {
          phase: 'playing',
          request,
          attempt: state.attempt,
          mode: state.mode,
          ...streakOf(state),
          buffering: false,
          heldByElement: false,
        },
        effects,
      };
    }

    case 'played-steadily':
      if (state.phase !== 'playing' || state.request !== event.request) return unchanged(state);
      return unchanged({ ...state, ...noStreak });

    case 'element-paused':
      return unchanged(state.phase === 'playing' ? { ...state, heldByElement: true } : state);

    case 'element-waiting':
    case 'element-can-play':
      if (!isRequesting(state) && state.phase !== 'refilling') return unchanged(state);
      return unchanged({ ...state, buffering: event.type === 'element-waiting' });

    case 'element-error':
      if (isRequesting(state) || (state.phase === 'refilling' && !state.paused)) {
        return fail(state, streamFailedMessage, settings, event.beforeData);
      }
      if (state.phase === 'refilling') {
        return {
          state: { phase: 'idle', request: state.request, error: streamFailedMessage },
          effects: [{ type: 'stop-watch' }, { type: 'silence', keepConnection: false }],
        };
      }
      return unchanged({ ...state, error: streamFailedMessage });

    case 'element-ended':
      // A live stream ends only when its source went away.
      if (state.phase !== 'playing' || !settings.autoReconnect) return unchanged(state);
      return fail(state, streamFailedMessage, settings);

    case 'stalled':
      if (!settings.autoReconnect) return unchanged(state);
      return isRequesting(state) && state.request === event.request
        ? fail(state, streamFailedMessage, settings)
        : unchanged(state);

    case 'start-timed-out':
      // A slow server is no CORS refusal: the next attempt asks with CORS again.
      return isRequesting(state) && state.request === event.request
        ? fail(state, streamFailedMessage, settings)
        : unchanged(state);

    case 'play-refused': {
      // A request that a newer one or a pause replaced is no failure of the stream.
      if (state.phase !== 'loading' || state.request !== event.request) return unchanged(state);
      const failed = fail(state, playRefusedMessage, settings, event.sourceUnusable);
      return {
        state: failed.state,
        effects: [{ type: 'report-refusal', reason: event.reason }, ...failed.effects],
      };
    }

    case 'retry-due':
      if (state.phase === 'refilling' && state.request === event.request) {
        return state.connection === 'waiting' ? connectAgain(state) : unchanged(state);
      }
      if (state.phase !== 'waiting' || state.request !== event.request) return unchanged(state);
      return startRequest(state, state.attempt + 1, streakOf(state));

    case 'woke':
      return askAgainNow(state, settings);

    case 'network-back':
      if (state.phase === 'refilling' && state.connection === 'waiting') {
        return connectAgain(state);
      }
      return state.phase === 'waiting' ? askAgainNow(state, settings) : unchanged(state);

    case 'source-data': {
      if (state.phase !== 'refilling' || state.connection !== 'connecting') return unchanged(state);
      if (state.paused) return unchanged({ ...state, connection: 'open' });
      const { request } = state;
      return {
        state: {
          phase: 'playing',
          request,
          attempt: state.attempt,
          mode: 'anonymous',
          ...streakOf(state),
          buffering: state.buffering,
          heldByElement: false,
        },
        effects: [
          { type: 'watch-progress', request },
          { type: 'await-steady', request },
        ],
      };
    }

    case 'source-ended':
      return sourceEnded(state, event.aheadSeconds, settings);

    case 'go-live':
      if (state.phase === 'refilling' && state.connection === 'waiting') {
        return connectAgain(state);
      }
      // Playing on buffered audio with no connection: one opens, what is heard goes on.
      if (state.phase === 'playing') {
        return { state, effects: [{ type: 'connect', attempt: state.attempt }] };
      }
      // Paused or stopped, the press that follows is a request of its own.
      return unchanged(state);
  }
}

/** The flags the views and the relayed snapshot read, as the state implies them. */
export interface StreamFlags {
  isPlaying: boolean;
  isLoading: boolean;
  isBuffering: boolean;
  /** The stream dropped while the user wants sound; attempts to bring it back are under way. */
  isReconnecting: boolean;
  error: string | null;
}

export function streamFlags(state: StreamState): StreamFlags {
  switch (state.phase) {
    case 'idle':
      return {
        isPlaying: false,
        isLoading: false,
        isBuffering: false,
        isReconnecting: false,
        error: state.error,
      };
    case 'loading':
      return {
        isPlaying: false,
        isLoading: true,
        isBuffering: state.buffering,
        isReconnecting: state.attempt > 0,
        error: null,
      };
    case 'playing':
      return {
        isPlaying: !state.heldByElement,
        isLoading: false,
        isBuffering: state.buffering,
        isReconnecting: false,
        error: null,
      };
    case 'refilling':
      return {
        isPlaying: !state.paused,
        isLoading: false,
        isBuffering: state.buffering,
        isReconnecting: false,
        error: null,
      };
    case 'waiting':
      return {
        isPlaying: false,
        isLoading: false,
        isBuffering: false,
        isReconnecting: true,
        error: state.error,
      };
  }
}

/** The user pressed play and has not paused since, nor did the sleep timer end it. */
export const wantsSound = (state: StreamState): boolean =>
  state.phase !== 'idle' && !(state.phase === 'refilling' && state.paused);
