import { describe, expect, it } from 'vitest';
import {
  initialKeptConnection,
  type KeptConnection,
  type KeptConnectionEvent,
  reconnectsUnheard,
  stepConnection,
} from './kept-connection';

const random = () => 0.5;
const open = (openedAt = 0, failuresInARow = 0): KeptConnection => ({
  phase: 'open',
  attempt: 0,
  failuresInARow,
  openedAt,
});
const waiting: KeptConnection = { phase: 'waiting', attempt: 0, failuresInARow: 2 };

describe('the kept window connection', () => {
  it.each<[string, KeptConnection, KeptConnectionEvent, number, Partial<KeptConnection>, string[]]>(
    [
      [
        'opens when playback wants data',
        initialKeptConnection,
        { type: 'want-data' },
        0,
        { phase: 'open' },
        ['open'],
      ],
      ['stays open for more wants', open(), { type: 'want-data' }, 0, { phase: 'open' }, []],
      [
        'closes when the paused window is full',
        open(),
        { type: 'window-full' },
        0,
        { phase: 'closed', why: 'window-full' },
        ['close'],
      ],
      [
        'after the window was full, opens again for playback',
        { phase: 'closed', why: 'window-full', attempt: 3 },
        { type: 'want-data' },
        0,
        { phase: 'open', attempt: 3 },
        ['open'],
      ],
      [
        'waits after a connection that dropped soon',
        open(0, 2),
        { type: 'ended' },
        5_000,
        { phase: 'waiting', failuresInARow: 3 },
        ['close', 'wait'],
      ],
      [
        'starts the schedule over after a steady connection',
        open(0, 4),
        { type: 'ended' },
        60_000,
        { phase: 'waiting', failuresInARow: 1 },
        ['close', 'wait'],
      ],
      [
        'tries the next address when the wait is over',
        waiting,
        { type: 'retry-due' },
        0,
        { phase: 'open', attempt: 1, failuresInARow: 2 },
        ['open'],
      ],
      [
        'cuts a wait short when asked at once',
        waiting,
        { type: 'connect-now' },
        0,
        { phase: 'open', attempt: 1 },
        ['cancel-wait', 'open'],
      ],
      [
        'after a sleep, lets the old connection go and opens a new one',
        open(0, 2),
        { type: 'woke' },
        0,
        { phase: 'open', attempt: 1, failuresInARow: 0 },
        ['close', 'open'],
      ],
      [
        'after a sleep, a wait is cut short',
        waiting,
        { type: 'woke' },
        0,
        { phase: 'open', attempt: 1 },
        ['cancel-wait', 'open'],
      ],
      [
        'after a sleep, a full paused window stays closed',
        { phase: 'closed', why: 'window-full', attempt: 3 },
        { type: 'woke' },
        0,
        { phase: 'closed', why: 'window-full' },
        [],
      ],
      ['a stale retry changes nothing', open(), { type: 'retry-due' }, 0, { phase: 'open' }, []],
      [
        'a stale end changes nothing',
        initialKeptConnection,
        { type: 'ended' },
        0,
        { phase: 'closed' },
        [],
      ],
      [
        'stop ends a wait',
        waiting,
        { type: 'stop' },
        0,
        { phase: 'closed', why: 'idle' },
        ['cancel-wait'],
      ],
      [
        'stop closes an open connection',
        open(),
        { type: 'stop' },
        0,
        { phase: 'closed', why: 'idle' },
        ['close'],
      ],
    ],
  )('%s', (_case, state, event, now, expected, effects) => {
    const step = stepConnection(state, event, now, random);
    expect(step.state).toMatchObject(expected);
    expect(step.effects.map((effect) => effect.type)).toEqual(effects);
  });

  it('waits longer with each quick failure, on the reconnect schedule', () => {
    let state: KeptConnection = open();
    const waits: number[] = [];
    for (let failure = 0; failure < 4; failure++) {
      const ended = stepConnection(state, { type: 'ended' }, 1_000, random);
      const wait = ended.effects.find((effect) => effect.type === 'wait');
      waits.push(wait && 'delayMs' in wait ? wait.delayMs : -1);
      state = stepConnection(ended.state, { type: 'retry-due' }, 1_000, random).state;
    }
    expect(waits).toEqual([500, 2_000, 4_000, 8_000]);
  });

  it.each([
    ['behind live, with kept audio to play over the drop', true, false, 60, true],
    ['paused', true, true, 0, true],
    ['at live: the player handles it as a failed stream', true, false, 1, false],
    ['reconnecting switched off, even far behind live', false, false, 60, false],
    ['reconnecting switched off, paused', false, true, 60, false],
  ])('a drop %s', (_case, reconnects, paused, aheadSeconds, expected) => {
    expect(reconnectsUnheard({ reconnects, paused, aheadSeconds })).toBe(expected);
  });
});
