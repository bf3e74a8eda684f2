import { describe, expect, it } from 'vitest';
import { attemptAddress } from './reconnect-schedule';
import {
  playRefusedMessage,
  streamFailedMessage,
  streamFlags,
  type StreamEffect,
  type StreamEvent,
  type StreamSettings,
  type StreamState,
  transition,
} from './stream-machine';

type Of<P extends StreamState['phase']> = Extract<StreamState, { phase: P }>;

const NOW = 1_000_000;

const idle = (changes: Partial<Of<'idle'>> = {}): StreamState => ({
  phase: 'idle',
  request: 4,
  error: null,
  ...changes,
});
const loading = (changes: Partial<Of<'loading'>> = {}): StreamState => ({
  phase: 'loading',
  request: 4,
  attempt: 0,
  failuresInARow: 0,
  droppedAt: null,
  mode: 'anonymous',
  buffering: false,
  ...changes,
});
const playing = (changes: Partial<Of<'playing'>> = {}): StreamState => ({
  phase: 'playing',
  request: 4,
  attempt: 0,
  failuresInARow: 0,
  droppedAt: null,
  mode: 'anonymous',
  buffering: false,
  heldByElement: false,
  ...changes,
});
const refilling = (changes: Partial<Of<'refilling'>> = {}): StreamState => ({
  phase: 'refilling',
  request: 4,
  attempt: 0,
  failuresInARow: 1,
  droppedAt: NOW,
  paused: false,
  buffering: false,
  connection: 'waiting',
  ...changes,
});
const waiting = (changes: Partial<Of<'waiting'>> = {}): StreamState => ({
  phase: 'waiting',
  request: 4,
  attempt: 0,
  failuresInARow: 1,
  droppedAt: NOW,
  error: streamFailedMessage,
  ...changes,
});

// Each row's failure happens at NOW; the jitter is drawn in the middle of its range.
const settings = (autoReconnect: boolean): StreamSettings => ({
  autoReconnect,
  now: () => NOW,
  random: () => 0.5,
});
const on = settings(true);
const off = settings(false);

const requestOf = (request: number, attempt: number, mode: 'anonymous' | 'none' = 'anonymous') =>
  [
    { type: 'load', request, attempt, mode },
    { type: 'await-playing', request },
  ] satisfies StreamEffect[];
// Probes run until 30 s after the streak's first failure.
const dropThenWait = (request: number, delayMs: number, nextAttempt: number, probeForMs = 30_000) =>
  [
    { type: 'stop-watch' },
    { type: 'silence', keepConnection: false },
    { type: 'wait-for-retry', request, delayMs, nextAttempt, probeForMs },
  ] satisfies StreamEffect[];
// A pause keeps the time-shift connection filling the buffer; a failure closes it.
const stopped: StreamEffect[] = [{ type: 'stop-watch' }, { type: 'silence', keepConnection: true }];
const failedStopped: StreamEffect[] = [
  { type: 'stop-watch' },
  { type: 'silence', keepConnection: false },
];

type Row = [string, StreamState, StreamEvent, StreamSettings, StreamState, StreamEffect[]];

const refusal = new DOMException('not allowed', 'NotAllowedError');
const aborted = new DOMException('interrupted by a new load request', 'AbortError');
const unusable = new DOMException('no supported source', 'NotSupportedError');
const dropped: StreamEvent = { type: 'element-error', beforeData: false };
const refusedBeforeData: StreamEvent = { type: 'element-error', beforeData: true };

// Each failure in a row waits longer, drawn around its step (here the middle of each range):
// 0–1 s, then 1–3, 2–6, 4–12, 8–24 and 15–30 s for as long as it takes.
const schedule: Row[] = [2000, 4000, 8000, 16000, 22500, 22500].map((delayMs, index) => {
  const failures = index + 1;
  return [
    `attempt ${failures} failing waits ${delayMs} ms`,
    loading({ request: 9, attempt: failures, failuresInARow: failures, droppedAt: NOW }),
    dropped,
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
    'an "error" while playing starts reconnecting within a second',
    playing(),
    dropped,
    on,
    waiting(),
    dropThenWait(4, 500, 1),
  ],
  [
    'an "ended" while playing starts reconnecting',
    playing({ attempt: 2 }),
    { type: 'element-ended' },
    on,
    waiting({ attempt: 2 }),
    dropThenWait(4, 500, 3),
  ],
  [
    'a stall of the playing request starts reconnecting',
    playing(),
    { type: 'stalled', request: 4 },
    on,
    waiting(),
    dropThenWait(4, 500, 1),
  ],
  ...schedule,
  [
    'later in an outage the probes have less of the wait, then none',
    loading({ attempt: 4, failuresInARow: 4, droppedAt: NOW - 20_000 }),
    dropped,
    on,
    waiting({ attempt: 4, failuresInARow: 5, droppedAt: NOW - 20_000 }),
    dropThenWait(4, 16000, 5, 10_000),
  ],
  [
    'after 30 s of outage no probe runs',
    loading({ attempt: 6, failuresInARow: 6, droppedAt: NOW - 45_000 }),
    dropped,
    on,
    waiting({ attempt: 6, failuresInARow: 7, droppedAt: NOW - 45_000 }),
    dropThenWait(4, 22500, 7, 0),
  ],
  [
    'the wait over, the next attempt loads, the streak going on',
    waiting({ attempt: 2, failuresInARow: 3 }),
    { type: 'retry-due', request: 4 },
    on,
    loading({ request: 5, attempt: 3, failuresInARow: 3, droppedAt: NOW }),
    requestOf(5, 3),
  ],
  [
    'a retry of a wait that ended is ignored',
    idle({ request: 5 }),
    { type: 'retry-due', request: 4 },
    on,
    idle({ request: 5 }),
    [],
  ],

  // A start counts as a success only after 30 s of playback
  [
    'sound back during a streak watches the progress and how long it lasts',
    loading({ attempt: 3, failuresInARow: 3, droppedAt: NOW }),
    { type: 'element-playing' },
    on,
    playing({ attempt: 3, failuresInARow: 3, droppedAt: NOW }),
    [
      { type: 'watch-progress', request: 4 },
      { type: 'await-steady', request: 4 },
    ],
  ],
  [
    'a drop soon after sound came back is one more failure: the wait grows',
    playing({ attempt: 3, failuresInARow: 3, droppedAt: NOW }),
    dropped,
    on,
    waiting({ attempt: 3, failuresInARow: 4 }),
    dropThenWait(4, 8000, 4),
  ],
  [
    '30 s of playback end the streak',
    playing({ attempt: 3, failuresInARow: 3, droppedAt: NOW }),
    { type: 'played-steadily', request: 4 },
    on,
    playing({ attempt: 3 }),
    [],
  ],
  [
    'the next drop after a steady playback starts again at the shortest wait',
    playing({ attempt: 3 }),
    dropped,
    on,
    waiting({ attempt: 3 }),
    dropThenWait(4, 500, 4),
  ],
  [
    'the steady report of an older request is ignored',
    playing({ request: 5, failuresInARow: 2, droppedAt: NOW }),
    { type: 'played-steadily', request: 4 },
    on,
    playing({ request: 5, failuresInARow: 2, droppedAt: NOW }),
    [],
  ],

  // Back from sleep, the network back
  [
    'waking while waiting tries at once',
    waiting({ attempt: 5, failuresInARow: 6 }),
    { type: 'woke' },
    on,
    loading({ request: 5, attempt: 6, failuresInARow: 6, droppedAt: NOW }),
    [{ type: 'stop-watch' }, ...requestOf(5, 6)],
  ],
  [
    'waking while playing asks for the live stream anew',
    playing(),
    { type: 'woke' },
    on,
    loading({ request: 5 }),
    [{ type: 'stop-watch' }, { type: 'drop-connection' }, ...requestOf(5, 0)],
  ],
  [
    'the network back while waiting tries at once',
    waiting({ attempt: 1, failuresInARow: 2 }),
    { type: 'network-back' },
    on,
    loading({ request: 5, attempt: 2, failuresInARow: 2, droppedAt: NOW }),
    [{ type: 'stop-watch' }, ...requestOf(5, 2)],
  ],
  [
    'the network back while playing changes nothing',
    playing(),
    { type: 'network-back' },
    on,
    playing(),
    [],
  ],
  ['waking when stopped changes nothing', idle(), { type: 'woke' }, on, idle(), []],
  ['switch off: waking changes nothing', playing(), { type: 'woke' }, off, playing(), []],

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
    dropped,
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
    dropped,
    off,
    idle({ error: streamFailedMessage }),
    failedStopped,
  ],

  // A request that never plays
  [
    '15 s without "playing" fails and reconnects, asking with CORS again: slow is no refusal',
    loading(),
    { type: 'start-timed-out', request: 4 },
    on,
    waiting(),
    dropThenWait(4, 500, 1),
  ],
  [
    '15 s without "playing" fails and stops with the switch off',
    loading(),
    { type: 'start-timed-out', request: 4 },
    off,
    idle({ error: streamFailedMessage }),
    failedStopped,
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
    { type: 'play-refused', request: 4, reason: aborted, sourceUnusable: false },
    on,
    loading({ request: 5 }),
    [],
  ],
  [
    "a paused request's AbortError is no failure",
    idle({ request: 5 }),
    { type: 'play-refused', request: 4, reason: aborted, sourceUnusable: false },
    on,
    idle({ request: 5 }),
    [],
  ],
  [
    'a refusal of the current request is reported',
    loading(),
    { type: 'play-refused', request: 4, reason: refusal, sourceUnusable: false },
    off,
    idle({ error: playRefusedMessage }),
    [{ type: 'report-refusal', reason: refusal }, ...failedStopped],
  ],

  // The cross-origin mode, chosen for each request
  [
    'a request refused before any data is tried again at once without CORS',
    loading(),
    refusedBeforeData,
    off,
    loading({ request: 5, mode: 'none' }),
    [{ type: 'stop-watch' }, ...requestOf(5, 0, 'none')],
  ],
  [
    'so is a reconnect attempt, its streak going on',
    loading({ attempt: 2, failuresInARow: 2, droppedAt: NOW }),
    refusedBeforeData,
    on,
    loading({ request: 5, attempt: 2, failuresInARow: 2, droppedAt: NOW, mode: 'none' }),
    [{ type: 'stop-watch' }, ...requestOf(5, 2, 'none')],
  ],
  [
    'and a play() refused because the source could not load at all',
    loading(),
    { type: 'play-refused', request: 4, reason: unusable, sourceUnusable: true },
    off,
    loading({ request: 5, mode: 'none' }),
    [
      { type: 'report-refusal', reason: unusable },
      { type: 'stop-watch' },
      ...requestOf(5, 0, 'none'),
    ],
  ],
  [
    'a request that failed after data came is no CORS refusal',
    loading(),
    dropped,
    off,
    idle({ error: streamFailedMessage }),
    failedStopped,
  ],
  [
    'failing both ways is a failure',
    loading({ mode: 'none' }),
    refusedBeforeData,
    off,
    idle({ error: streamFailedMessage }),
    failedStopped,
  ],
  [
    'playing without CORS is reported',
    loading({ mode: 'none' }),
    { type: 'element-playing' },
    off,
    playing({ mode: 'none' }),
    [{ type: 'watch-progress', request: 4 }, { type: 'report-plain-playback' }],
  ],
  [
    'a drop of a stream played without CORS: the next attempt asks with CORS again',
    waiting(),
    { type: 'retry-due', request: 4 },
    on,
    loading({ request: 5, attempt: 1, failuresInARow: 1, droppedAt: NOW }),
    requestOf(5, 1),
  ],
  [
    "after playing without CORS the user's next press asks with CORS again",
    idle(),
    { type: 'play' },
    off,
    loading({ request: 5 }),
    requestOf(5, 0),
  ],
  // The time-shift connection, which the same schedule brings back, unheard where it can be
  [
    'a drop behind live, with buffered audio ahead, reconnects unheard',
    playing(),
    { type: 'source-ended', beforeData: false, aheadSeconds: 20 },
    on,
    refilling(),
    [
      { type: 'stop-watch' },
      { type: 'wait-for-retry', request: 4, delayMs: 500, nextAttempt: 1, probeForMs: 30_000 },
    ],
  ],
  [
    'a drop at live is heard: reconnecting, next on the fallback',
    playing(),
    { type: 'source-ended', beforeData: false, aheadSeconds: 1 },
    on,
    waiting(),
    dropThenWait(4, 500, 1),
  ],
  [
    'a connection that brought nothing is no CORS refusal: no second request',
    loading(),
    { type: 'source-ended', beforeData: true, aheadSeconds: 0 },
    on,
    waiting(),
    dropThenWait(4, 500, 1),
  ],
  [
    "a paused listener's connection is brought back unheard",
    idle(),
    { type: 'source-ended', beforeData: false, aheadSeconds: 40 },
    on,
    refilling({ paused: true }),
    [
      { type: 'stop-watch' },
      { type: 'wait-for-retry', request: 4, delayMs: 500, nextAttempt: 1, probeForMs: 30_000 },
    ],
  ],
  [
    "a paused listener's connection stays closed with the switch off",
    idle(),
    { type: 'source-ended', beforeData: false, aheadSeconds: 40 },
    off,
    idle(),
    [],
  ],
  [
    "the unheard wait ends in the next attempt's connection alone",
    refilling(),
    { type: 'retry-due', request: 4 },
    on,
    refilling({ attempt: 1, connection: 'connecting' }),
    [{ type: 'stop-watch' }, { type: 'connect', attempt: 1 }],
  ],
  [
    'the unheard reconnection brings audio: playing, the streak ends after steady play',
    refilling({ attempt: 1, connection: 'connecting' }),
    { type: 'source-data' },
    on,
    playing({ attempt: 1, failuresInARow: 1, droppedAt: NOW }),
    [
      { type: 'watch-progress', request: 4 },
      { type: 'await-steady', request: 4 },
    ],
  ],
  [
    'a pause during the unheard reconnect keeps it going',
    refilling(),
    { type: 'stop' },
    on,
    refilling({ paused: true }),
    [{ type: 'silence', keepConnection: true }],
  ],
  [
    'Go Live during the unheard wait connects now',
    refilling(),
    { type: 'go-live' },
    on,
    refilling({ attempt: 1, connection: 'connecting' }),
    [{ type: 'stop-watch' }, { type: 'connect', attempt: 1 }],
  ],
  [
    'Go Live while playing with no connection opens one and plays on',
    playing({ attempt: 1 }),
    { type: 'go-live' },
    on,
    playing({ attempt: 1 }),
    [{ type: 'connect', attempt: 1 }],
  ],
  [
    'the unheard reconnection failing again waits longer',
    refilling({ attempt: 1, connection: 'connecting' }),
    { type: 'source-ended', beforeData: true, aheadSeconds: 15 },
    on,
    refilling({ attempt: 1, failuresInARow: 2 }),
    [
      { type: 'stop-watch' },
      { type: 'wait-for-retry', request: 4, delayMs: 2000, nextAttempt: 2, probeForMs: 30_000 },
    ],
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
