import { reconnectDelayMs } from './reconnect-schedule';

export const streamFailedMessage = 'Stream connection failed. Please try again.';
export const playRefusedMessage = 'Could not play stream. Check your connection.';

/** How the element asks for the stream: a server without CORS headers needs no mode at all. */
export type CrossOriginMode = 'anonymous' | 'none';

/**
 * What every state remembers of the run: the cross-origin mode that has played, once one has.
 * Until then a request that fails in mode "anonymous" before playing is tried once more without.
 */
interface RunMemory {
  provenMode: CrossOriginMode | null;
}

/** One request for the stream: its id, which attempt of the user's play it is, and its mode. */
interface StreamRequest extends RunMemory {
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
  | (RunMemory & { phase: 'idle'; request: number; error: string | null })
  | (StreamRequest & {
      phase: 'loading';
      failuresInARow: number;
      /** The element said it waits for data ("waiting") and has not said "canplay" since. */
      buffering: boolean;
    })
  | (StreamRequest & {
      phase: 'playing';
      buffering: boolean;
      /** The element paused on its own (not the user): the stream is kept, nothing is heard. */
      heldByElement: boolean;
    })
  | (RunMemory & {
      phase: 'waiting';
      /** The request that failed; the retry that ends this wait is the next one. */
      request: number;
      attempt: number;
      failuresInARow: number;
      error: string;
    });

export type StreamPhase = StreamState['phase'];

export const initialStreamState: StreamState = {
  phase: 'idle',
  request: 0,
  provenMode: null,
  error: null,
};

/** What happens to the stream: the listener's wishes, the element's reports and the watch's. */
export type StreamEvent =
  | { type: 'play' }
  | { type: 'stop' }
  | { type: 'element-playing' }
  | { type: 'element-paused' }
  | { type: 'element-waiting' }
  | { type: 'element-can-play' }
  | { type: 'element-error' }
  | { type: 'element-ended' }
  | { type: 'start-timed-out'; request: number }
  | { type: 'stalled'; request: number }
  | { type: 'play-refused'; request: number; reason: unknown }
  | { type: 'retry-due'; request: number };

/** What the runner does for a transition, in this order. */
export type StreamEffect =
  /** Give the element the address of `attempt` in `mode` and ask it to play. */
  | { type: 'load'; request: number; attempt: number; mode: CrossOriginMode }
  /** Pause the element and let go of its connection. */
  | { type: 'silence' }
  /** Fail `request` when it has not played within the start timeout. */
  | { type: 'await-playing'; request: number }
  /** Report `request` stalled when its position stands still. */
  | { type: 'watch-progress'; request: number }
  /** Wait `delayMs`, or less when a probe finds `nextAttempt`'s address answering. */
  | { type: 'wait-for-retry'; request: number; delayMs: number; nextAttempt: number }
  | { type: 'stop-watch' }
  | { type: 'report-refusal'; reason: unknown };

/** What the transition reads besides the state and the event. */
export interface StreamSettings {
  /** The listener's choice that a dropped stream is brought back. */
  autoReconnect: boolean;
}

export interface StreamTransition {
  state: StreamState;
  effects: StreamEffect[];
}

const unchanged = (state: StreamState): StreamTransition => ({ state, effects: [] });

function startRequest(
  previous: StreamState,
  attempt: number,
  failuresInARow: number,
  mode: CrossOriginMode,
): StreamTransition {
  const request = previous.request + 1;
  return {
    state: {
      phase: 'loading',
      request,
      attempt,
      failuresInARow,
      mode,
      provenMode: previous.provenMode,
      buffering: false,
    },
    effects: [
      { type: 'load', request, attempt, mode },
      { type: 'await-playing', request },
    ],
  };
}

type Requesting = Extract<StreamState, { phase: 'loading' | 'playing' }>;

function fail(state: Requesting, message: string, settings: StreamSettings): StreamTransition {
  if (state.phase === 'loading' && state.mode === 'anonymous' && state.provenMode === null) {
    // The server may send no CORS headers, which this mode needs; such a stream still plays
    // straight through the element.
    const retry = startRequest(state, state.attempt, state.failuresInARow, 'none');
    return { state: retry.state, effects: [{ type: 'stop-watch' }, ...retry.effects] };
  }
  const { request, attempt, provenMode } = state;
  if (!settings.autoReconnect) {
    return {
      state: { phase: 'idle', request, provenMode, error: message },
      effects: [{ type: 'stop-watch' }, { type: 'silence' }],
    };
  }
  const failuresInARow = (state.phase === 'loading' ? state.failuresInARow : 0) + 1;
  return {
    state: { phase: 'waiting', request, attempt, failuresInARow, provenMode, error: message },
    effects: [
      { type: 'stop-watch' },
      // Whatever the element still holds of the failed request is let go.
      { type: 'silence' },
      {
        type: 'wait-for-retry',
        request,
        delayMs: reconnectDelayMs(failuresInARow),
        nextAttempt: attempt + 1,
      },
    ],
  };
}

const isRequesting = (state: StreamState): state is Requesting =>
  state.phase === 'loading' || state.phase === 'playing';

/** The stream's one rule book: the next state and what to do for it. Pure. */
export function transition(
  state: StreamState,
  event: StreamEvent,
  settings: StreamSettings,
): StreamTransition {
  switch (event.type) {
    case 'play':
      return startRequest(state, 0, 0, state.provenMode ?? 'anonymous');

    case 'stop': {
      const error = state.phase === 'idle' || state.phase === 'waiting' ? state.error : null;
      return {
        state: { phase: 'idle', request: state.request + 1, provenMode: state.provenMode, error },
        effects: [{ type: 'stop-watch' }, { type: 'silence' }],
      };
    }

    case 'element-playing':
      if (state.phase === 'playing') {
        return unchanged({ ...state, buffering: false, heldByElement: false });
      }
      if (state.phase !== 'loading') return unchanged(state);
      return {
        state: {
          phase: 'playing',
          request: state.request,
          attempt: state.attempt,
          mode: state.mode,
          provenMode: state.mode,
          buffering: false,
          heldByElement: false,
        },
        effects: [{ type: 'watch-progress', request: state.request }],
      };

    case 'element-paused':
      return unchanged(state.phase === 'playing' ? { ...state, heldByElement: true } : state);

    case 'element-waiting':
    case 'element-can-play':
      if (!isRequesting(state)) return unchanged(state);
      return unchanged({ ...state, buffering: event.type === 'element-waiting' });

    case 'element-error':
      if (isRequesting(state)) return fail(state, streamFailedMessage, settings);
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
      return isRequesting(state) && state.request === event.request
        ? fail(state, streamFailedMessage, settings)
        : unchanged(state);

    case 'play-refused': {
      // A request that a newer one or a pause replaced is no failure of the stream.
      if (state.phase !== 'loading' || state.request !== event.request) return unchanged(state);
      const failed = fail(state, playRefusedMessage, settings);
      return {
        state: failed.state,
        effects: [{ type: 'report-refusal', reason: event.reason }, ...failed.effects],
      };
    }

    case 'retry-due':
      if (state.phase !== 'waiting' || state.request !== event.request) return unchanged(state);
      return startRequest(
        state,
        state.attempt + 1,
        state.failuresInARow,
        state.provenMode ?? 'anonymous',
      );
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
export const wantsSound = (state: StreamState): boolean => state.phase !== 'idle';
