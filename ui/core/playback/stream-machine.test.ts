import { describe, expect, it } from 'vitest';
import { attemptAddress } from './reconnect-schedule';
import {
  playRefusedMessage,
  streamFailedMessage,
  streamFlags,
  type StreamEffect,
  type StreamEvent,
  type StreamState,
  transition,
} from './stream-machine';

type Of<P extends StreamState['phase']> = Extract<StreamState, { phase: P }>;

const idle = (changes: Partial<Of<'idle'>> = {}): StreamState => ({
  phase: 'idle',
  request: 4,
  provenMode: 'anonymous',
  error: null,
  ...changes,
});
const loading = (changes: Partial<Of<'loading'>> = {}): StreamState => ({
  phase: 'loading',
  request: 4,
  attempt: 0,
  failuresInARow: 0,
  mode: 'anonymous',
  provenMode: 'anonymous',
  buffering: false,
  ...changes,
});
const playing = (changes: Partial<Of<'playing'>> = {}): StreamState => ({
  phase: 'playing',
  request: 4,
  attempt: 0,
  mode: 'anonymous',
  provenMode: 'anonymous',
  buffering: false,
  heldByElement: false,
  ...changes,
});
const waiting = (changes: Partial<Of<'waiting'>> = {}): StreamState => ({
  phase: 'waiting',
  request: 4,
  attempt: 0,
  failuresInARow: 1,
  provenMode: 'anonymous',
  error: streamFailedMessage,
  ...changes,
});

const on = { autoReconnect: true };
const off = { autoReconnect: false };

const requestOf = (request: number, attempt: number, mode: 'anonymous' | 'none' = 'anonymous') =>
  [
    { type: 'load', request, attempt, mode },
    { type: 'await-playing', request },
  ] satisfies StreamEffect[];
const dropThenWait = (request: number, delayMs: number, nextAttempt: number) =>
  [
    { type: 'stop-watch' },
    { type: 'silence' },
    { type: 'wait-for-retry', request, delayMs, nextAttempt },
  ] satisfies StreamEffect[];
const stopped: StreamEffect[] = [{ type: 'stop-watch' }, { type: 'silence' }];

type Row = [
  string,
  StreamState,
  StreamEvent,
  { autoReconnect: boolean },
  StreamState,
  StreamEffect[],
];

const refusal = new DOMException('not allowed', 'NotAllowedError');
const aborted = new DOMException('interrupted by a new load request', 'AbortError');

// Each drop waits longer than the one before: 1, 2, 4, 8, 16, then 30 s for as long as it takes.
const schedule: Row[] = [2000, 4000, 8000, 16000, 30000, 30000].map((delayMs, index) => {
  const failures = index + 1;
  return [
    `attempt ${failures} failing waits ${delayMs} ms`,
    loading({ request: 9, attempt: failures, failuresInARow: failures }),
    { type: 'element-error' },
    on,
    waiting({ request: 9, attempt: failures, failuresInARow: failures + 1 }),
    dropThenWait(9, delayMs, failures + 1),
  ];
});

const rows: Row[] = [
  // Pressing play
  ['play when stopped', idle(), { type: 'play' }, on, loading({ request: 5 }), requestOf(5, 0)],
  [
    'play while reconnecting starts over at the first attempt',
    waiting({ attempt: 3, failuresInARow: 3 }),
    { type: 'play' },
    on,
    loading({ request: 5 }),
    requestOf(5, 0),
  ],
  [
    'a second play while loading replaces the request',
    loading(),
    { type: 'play' },
    on,
    loading({ request: 5 }),
    requestOf(5, 0),
  ],

  // Dropping while playing, and coming back
  [
    'an "error" while playing starts reconnecting after 1 s',
    playing(),
    { type: 'element-error' },
    on,
    waiting(),
    dropThenWait(4, 1000, 1),
  ],
  [
    'an "ended" while playing starts reconnecting',
    playing({ attempt: 2 }),
    { type: 'element-ended' },
    on,
    waiting({ attempt: 2 }),
    dropThenWait(4, 1000, 3),
  ],
  [
    'a stall of the playing request starts reconnecting',
    playing(),
    { type: 'stalled', request: 4 },
    on,
    waiting(),
    dropThenWait(4, 1000, 1),
  ],
  ...schedule,
  [
    'the wait over, the next attempt loads',
    waiting({ attempt: 2, failuresInARow: 3 }),
    { type: 'retry-due', request: 4 },
    on,
    loading({ request: 5, attempt: 3, failuresInARow: 3 }),
    requestOf(5, 3),
  ],
  [
    'sound back ends the reconnecting and watches the progress',
    loading({ attempt: 3, failuresInARow: 3 }),
    { type: 'element-playing' },
    on,
    playing({ attempt: 3 }),
    [{ type: 'watch-progress', request: 4 }],
  ],
  [
    'the next drop after sound came back starts again at the shortest wait',
    playing({ attempt: 3 }),
    { type: 'element-error' },
    on,
    waiting({ attempt: 3 }),
    dropThenWait(4, 1000, 4),
  ],
  [
    'a retry of a wait that ended is ignored',
    idle({ request: 5 }),
    { type: 'retry-due', request: 4 },
    on,
    idle({ request: 5 }),
    [],
  ],

  // The element on its own
  [
    'a pause by the element keeps the request, without reconnecting',
    playing(),
    { type: 'element-paused' },
    on,
    playing({ heldByElement: true }),
    [],
  ],
  [
    'buffering while playing',
    playing(),
    { type: 'element-waiting' },
    on,
    playing({ buffering: true }),
    [],
  ],
  ['buffered again', playing({ buffering: true }), { type: 'element-can-play' }, on, playing(), []],
  [
    '"playing" again after a pause of the element',
    playing({ heldByElement: true, buffering: true }),
    { type: 'element-playing' },
    on,
    playing(),
    [],
  ],
  [
    'an "error" of the silenced element is kept as the error',
    idle(),
    { type: 'element-error' },
    on,
    idle({ error: streamFailedMessage }),
    [],
  ],

  // Stopping: pause, a press of the play button, the end of the sleep timer
  ['stop while playing', playing(), { type: 'stop' }, on, idle({ request: 5 }), stopped],
  [
    'stop while loading cancels the request',
    loading(),
    { type: 'stop' },
    on,
    idle({ request: 5 }),
    stopped,
  ],
  [
    'stop while reconnecting cancels the attempts',
    waiting(),
    { type: 'stop' },
    on,
    idle({ request: 5, error: streamFailedMessage }),
    stopped,
  ],

  // The switch off
  ['switch off: "ended" is left alone', playing(), { type: 'element-ended' }, off, playing(), []],
  [
    'switch off: a stall is left alone',
    playing(),
    { type: 'stalled', request: 4 },
    off,
    playing(),
    [],
  ],
  [
    'switch off: an "error" stops',
    playing(),
    { type: 'element-error' },
    off,
    idle({ error: streamFailedMessage }),
    stopped,
  ],

  // A request that never plays
  [
    '15 s without "playing" fails and reconnects',
    loading(),
    { type: 'start-timed-out', request: 4 },
    on,
    waiting(),
    dropThenWait(4, 1000, 1),
  ],
  [
    '15 s without "playing" fails and stops with the switch off',
    loading(),
    { type: 'start-timed-out', request: 4 },
    off,
    idle({ error: streamFailedMessage }),
    stopped,
  ],
  [
    'the timeout of a replaced request is ignored',
    loading({ request: 5 }),
    { type: 'start-timed-out', request: 4 },
    on,
    loading({ request: 5 }),
    [],
  ],

  // Superseded requests
  [
    "a replaced request's AbortError is no failure",
    loading({ request: 5 }),
    { type: 'play-refused', request: 4, reason: aborted },
    on,
    loading({ request: 5 }),
    [],
  ],
  [
    "a paused request's AbortError is no failure",
    idle({ request: 5 }),
    { type: 'play-refused', request: 4, reason: aborted },
    on,
    idle({ request: 5 }),
    [],
  ],
  [
    'a refusal of the current request is reported',
    loading(),
    { type: 'play-refused', request: 4, reason: refusal },
    off,
    idle({ error: playRefusedMessage }),
    [{ type: 'report-refusal', reason: refusal }, ...stopped],
  ],

  // A stream without CORS headers
  [
    'a first request failing with CORS is tried once more without',
    loading({ provenMode: null }),
    { type: 'element-error' },
    off,
    loading({ request: 5, mode: 'none', provenMode: null }),
    [{ type: 'stop-watch' }, ...requestOf(5, 0, 'none')],
  ],
  [
    'a reconnect attempt failing with CORS is tried once more without',
    loading({ attempt: 2, failuresInARow: 2, provenMode: null }),
    { type: 'start-timed-out', request: 4 },
    on,
    loading({ request: 5, attempt: 2, failuresInARow: 2, mode: 'none', provenMode: null }),
    [{ type: 'stop-watch' }, ...requestOf(5, 2, 'none')],
  ],
  [
    'failing both ways is a failure',
    loading({ mode: 'none', provenMode: null }),
    { type: 'element-error' },
    off,
    idle({ provenMode: null, error: streamFailedMessage }),
    stopped,
  ],
  [
    'after failing both ways the next try starts with CORS again',
    idle({ provenMode: null, error: streamFailedMessage }),
    { type: 'play' },
    off,
    loading({ request: 5, provenMode: null }),
    requestOf(5, 0),
  ],
  [
    'after failing both ways the next attempt starts with CORS again',
    waiting({ provenMode: null }),
    { type: 'retry-due', request: 4 },
    on,
    loading({ request: 5, attempt: 1, failuresInARow: 1, provenMode: null }),
    requestOf(5, 1),
  ],
  [
    'the mode that played is kept',
    loading({ mode: 'none', provenMode: null }),
    { type: 'element-playing' },
    off,
    playing({ mode: 'none', provenMode: 'none' }),
    [{ type: 'watch-progress', request: 4 }],
  ],
  [
    'the next play uses the kept mode at once',
    idle({ provenMode: 'none' }),
    { type: 'play' },
    off,
    loading({ request: 5, mode: 'none', provenMode: 'none' }),
    requestOf(5, 0, 'none'),
  ],
  [
    'a stream that played with CORS is never retried without it',
    loading(),
    { type: 'element-error' },
    off,
    idle({ error: streamFailedMessage }),
    stopped,
  ],
];

describe('the stream', () => {
  it.each(rows)('%s', (_case, state, event, settings, next, effects) => {
    expect(transition(state, event, settings)).toEqual({ state: next, effects });
  });
});

describe('the flags the views read', () => {
  const flags = (
    isPlaying: boolean,
    isLoading: boolean,
    isBuffering: boolean,
    isReconnecting: boolean,
    error: string | null = null,
  ) => ({ isPlaying, isLoading, isBuffering, isReconnecting, error });

  it.each([
    ['stopped', idle(), flags(false, false, false, false)],
    ['stopped after a failure', idle({ error: 'x' }), flags(false, false, false, false, 'x')],
    ["loading the user's request", loading(), flags(false, true, false, false)],
    ['loading a reconnect attempt', loading({ attempt: 1 }), flags(false, true, false, true)],
    ['loading, the element waiting', loading({ buffering: true }), flags(false, true, true, false)],
    ['playing', playing({ attempt: 5 }), flags(true, false, false, false)],
    ['playing, buffering', playing({ buffering: true }), flags(true, false, true, false)],
    ['held by the element', playing({ heldByElement: true }), flags(false, false, false, false)],
    ['waiting to reconnect', waiting({ error: 'x' }), flags(false, false, false, true, 'x')],
  ])('%s', (_case, state, expected) => {
    expect(streamFlags(state)).toEqual(expected);
  });
});

describe('the address of each attempt', () => {
  it.each([
    [0, 'primary'],
    [1, 'fallback'],
    [2, 'primary'],
    [3, 'fallback'],
  ])("attempt %i takes the station's %s stream", (attempt, expected) => {
    expect(attemptAddress(attempt, 'primary', 'fallback')).toBe(expected);
  });

  it('a station without a fallback only ever uses its primary', () => {
    expect([0, 1, 2, 3].map((attempt) => attemptAddress(attempt, 'primary', ''))).toEqual(
      Array(4).fill('primary'),
    );
  });
});
