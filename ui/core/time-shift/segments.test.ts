import { describe, expect, it } from 'vitest';
import {
  behindLiveMs,
  evicted,
  evictionEnd,
  extendedTo,
  formatOffset,
  gaps,
  keptPartEndCrossed,
  letGoAfterNewest,
  type Segment,
  liveEdge,
  mediaTimeAt,
  moveBy,
  playedAt,
} from './segments';

// Two connections: media 0–100 s live until t=1 000 000 ms, then a 20 s gap, then media
// 100–160 s whose newest second was live at t=1 080 000 ms (it began live at 1 020 000).
const timeline: Segment[] = [
  { start: 0, end: 100, liveAt: 1_000_000 },
  { start: 100, end: 160, liveAt: 1_080_000 },
];

describe('the kept timeline', () => {
  it.each([
    ['the oldest second', 0, 900_000],
    ['inside the first stretch', 50, 950_000],
    ['the first second after the gap', 100, 1_020_000],
    ['the newest second', 160, 1_080_000],
    ['before the window: its oldest', -5, 900_000],
    ['after the window: its newest', 200, 1_080_000],
  ])('places %s on the wall clock', (_case, t, wall) => {
    expect(playedAt(timeline, t)).toBe(wall);
  });

  it.each([
    ['a moment inside a stretch', 950_000, 50],
    ['a moment in the gap: the first kept second after it', 1_010_000, 100],
    ['before the window: its oldest second', 800_000, 0],
    ['past the newest: the live edge, short of the last frame', 2_000_000, 159.5],
  ])('finds the media second of %s', (_case, wall, t) => {
    expect(mediaTimeAt(timeline, wall)).toBeCloseTo(t, 6);
  });

  it.each([
    ['back 15 s', 50, -15, 35],
    ['forward into the gap lands on the first second after it', 95, 15, 100],
    ['forward stops at live', 150, 15, 159.5],
    ['back stops at the oldest second', 5, -15, 0],
  ])('moves %s', (_case, t, seconds, expected) => {
    expect(moveBy(timeline, t, seconds)).toBeCloseTo(expected, 6);
  });

  it('tells how far behind live a second is, never less than nothing', () => {
    expect(behindLiveMs(timeline, 150, 1_090_000)).toBe(20_000);
    expect(behindLiveMs(timeline, 160, 1_070_000)).toBe(0);
    expect(behindLiveMs([], 0, 5)).toBe(0);
  });

  it('shows the gap between stretches, and the time since a closed connection', () => {
    expect(gaps(timeline, 1_100_000, true)).toEqual([{ from: 1_000_000, to: 1_020_000 }]);
    expect(gaps(timeline, 1_100_000, false)).toEqual([
      { from: 1_000_000, to: 1_020_000 },
      { from: 1_080_000, to: 1_100_000 },
    ]);
    // A reconnect within a second is no gap worth showing.
    const close: Segment[] = [
      { start: 0, end: 10, liveAt: 10_000 },
      { start: 10, end: 20, liveAt: 21_000 },
    ];
    expect(gaps(close, 21_000, true)).toEqual([]);
  });

  it('tells when playback runs past the end of a stretch whose connection was let go, not a drop', () => {
    const [first, second] = timeline;
    const letGo = [...letGoAfterNewest([first]), second];
    expect(keptPartEndCrossed(letGo, 99.5, 100.2)).toBe(1_000_000);
    expect(keptPartEndCrossed(letGo, 50, 150)).toBe(1_000_000);
    expect(keptPartEndCrossed(letGo, 98, 99)).toBeNull();
    expect(keptPartEndCrossed(letGo, 100.2, 101)).toBeNull();
    // The same gap left by a drop is played across: the stretch after it follows on.
    expect(keptPartEndCrossed(timeline, 99.5, 100.2)).toBeNull();
  });

  it('trims the oldest part to the window, never what is being heard', () => {
    expect(evictionEnd(timeline, 150, 120)).toBe(40);
    expect(evictionEnd(timeline, 20, 120)).toBe(19);
    expect(evictionEnd(timeline, 150, 200)).toBeNull();
    expect(evicted(timeline, 120)).toEqual([{ start: 120, end: 160, liveAt: 1_080_000 }]);
    expect(evicted(timeline, 40)[0]).toEqual({ start: 40, end: 100, liveAt: 1_000_000 });
  });

  it('grows its newest stretch, or starts one for a new connection', () => {
    const grown = extendedTo(timeline, 165, 1_085_000, false);
    expect(grown.at(-1)).toEqual({ start: 100, end: 165, liveAt: 1_085_000 });
    const started = extendedTo(timeline, 162, 1_200_000, true);
    expect(started.at(-1)).toEqual({ start: 160, end: 162, liveAt: 1_200_000 });
    expect(extendedTo([], 2, 5_000, true, 0.1)).toEqual([{ start: 0.1, end: 2, liveAt: 5_000 }]);
    expect(liveEdge(started)).toBe(161.5);
  });

  it.each([
    [134_000, '2:14'],
    [5_000, '0:05'],
    [3_723_000, '1:02:03'],
  ])('writes %i ms as %s', (ms, text) => {
    expect(formatOffset(ms)).toBe(text);
  });
});
