import { type Random, reconnectWaitMs, steadyPlayMs } from '../playback/reconnect-schedule';
import { liveToleranceMs } from './kept-timeline';

/**
 * The host's connection that fills the kept window. It reconnects on its own schedule while
 * the listener is behind live, so a drop there is never heard; it closes once the window holds
 * all the audio ahead of a paused listener that it may hold.
 */
export type KeptConnection =
  | { phase: 'closed'; why: 'idle' | 'window-full'; attempt: number }
  | { phase: 'open'; attempt: number; failuresInARow: number; openedAt: number }
  | { phase: 'waiting'; attempt: number; failuresInARow: number };

export const initialKeptConnection: KeptConnection = { phase: 'closed', why: 'idle', attempt: 0 };

export type KeptConnectionEvent =
  /** Playback wants the newest audio: playing, or paused with room left in the window. */
  | { type: 'want-data' }
  /** Asked at once: the listener pressed Play or Go Live at the live edge, the network came back. */
  | { type: 'connect-now' }
  /** Paused, with as much ahead as the window may hold. */
  | { type: 'window-full' }
  /** The computer slept: what a connection held from before still brings is the past. */
  | { type: 'woke' }
  | { type: 'stop' }
  | { type: 'ended' }
  | { type: 'retry-due' };

export type KeptConnectionEffect =
  | { type: 'open'; attempt: number }
  | { type: 'close' }
  | { type: 'wait'; delayMs: number }
  | { type: 'cancel-wait' };

export interface KeptConnectionStep {
  state: KeptConnection;
  effects: KeptConnectionEffect[];
}

const stay = (state: KeptConnection): KeptConnectionStep => ({ state, effects: [] });

function open(attempt: number, failuresInARow: number, now: number): KeptConnectionStep {
  return {
    state: { phase: 'open', attempt, failuresInARow, openedAt: now },
    effects: [{ type: 'open', attempt }],
  };
}

/** The connection's rule book. Pure. */
export function stepConnection(
  state: KeptConnection,
  event: KeptConnectionEvent,
  now: number,
  random: Random,
): KeptConnectionStep {
  switch (event.type) {
    case 'want-data':
      return state.phase === 'closed' ? open(state.attempt, 0, now) : stay(state);
    case 'connect-now':
      if (state.phase === 'closed') return open(state.attempt, 0, now);
      if (state.phase === 'waiting') {
        const next = open(state.attempt + 1, state.failuresInARow, now);
        return { state: next.state, effects: [{ type: 'cancel-wait' }, ...next.effects] };
      }
      return stay(state);
    case 'woke': {
      if (state.phase === 'closed') return stay(state);
      const next = open(state.attempt + 1, 0, now);
      const letGo =
        state.phase === 'open' ? { type: 'close' as const } : { type: 'cancel-wait' as const };
      return { state: next.state, effects: [letGo, ...next.effects] };
    }
    case 'window-full':
    case 'stop': {
      if (state.phase === 'closed') {
        return stay(event.type === 'stop' ? { ...state, why: 'idle' } : state);
      }
      const why = event.type === 'stop' ? 'idle' : 'window-full';
      return {
        state: { phase: 'closed', why, attempt: state.attempt },
        effects: [state.phase === 'open' ? { type: 'close' } : { type: 'cancel-wait' }],
      };
    }
    case 'ended': {
      if (state.phase !== 'open') return stay(state);
      // A connection that carried the stream long enough starts the schedule over.
      const failuresInARow = now - state.openedAt >= steadyPlayMs ? 1 : state.failuresInARow + 1;
      return {
        state: { phase: 'waiting', attempt: state.attempt, failuresInARow },
        effects: [
          { type: 'close' },
          { type: 'wait', delayMs: reconnectWaitMs(failuresInARow, random) },
        ],
      };
    }
    case 'retry-due':
      return state.phase === 'waiting'
        ? open(state.attempt + 1, state.failuresInARow, now)
        : stay(state);
  }
}

/**
 * Whether the connection that just ended reconnects on its own schedule, unheard: paused, or
 * behind live with kept audio to play over the drop. At live (or when the listener does not let
 * the player reconnect by itself) the drop is the player's to handle, as the element's would be.
 */
export function reconnectsUnheard(at: {
  reconnects: boolean;
  paused: boolean;
  aheadSeconds: number;
}): boolean {
  return at.reconnects && (at.paused || at.aheadSeconds >= liveToleranceMs / 1000);
}
