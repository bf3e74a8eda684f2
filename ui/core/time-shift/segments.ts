/**
 * The kept part of the stream as stretches of the element's timeline. The stream is appended in
 * sequence, so the media seconds run on without a break across a reconnect; each stretch says
 * when its newest second went out live, which places every second of it on the wall clock.
 */
export interface Segment {
  /** Media seconds [start, end) of the element's timeline. */
  start: number;
  end: number;
  /** When `end` was the live edge (ms since the epoch): the arrival of its newest bytes. */
  liveAt: number;
  /**
   * The connection was let go after this stretch because a paused window was full: what went
   * out after it was never kept, so playback reaching its end joins live.
   */
  letGo?: true;
}

/** How far Back and Forward move, in seconds. */
export const skipSeconds = 15;

/** Seconds behind the live edge that still count as live (the server's burst is about 2 s). */
export const liveToleranceMs = 6_000;
/** A jump in the wall clock between two stretches shorter than this is no gap worth a word. */
export const noticeableGapMs = 3_000;
/** How far before the newest kept second Go Live and Forward land, so playback need not wait. */
export const liveMarginSeconds = 0.5;

const clamp = (value: number, low: number, high: number) =>
  Math.min(Math.max(value, low), Math.max(low, high));

/** The stretch that holds media second `t`, or the nearest one. */
function stretchAt(timeline: readonly Segment[], t: number): Segment | undefined {
  return timeline.find((stretch) => t < stretch.end) ?? timeline.at(-1);
}

/** When the media second `t` went out live (ms since the epoch); null with nothing kept. */
export function playedAt(timeline: readonly Segment[], t: number): number | null {
  const stretch = stretchAt(timeline, t);
  if (!stretch) return null;
  return stretch.liveAt - (stretch.end - clamp(t, stretch.start, stretch.end)) * 1000;
}

/** How far behind live the second `t` is at `now`, in ms (0 with nothing kept). */
export function behindLiveMs(timeline: readonly Segment[], t: number, now: number): number {
  const at = playedAt(timeline, t);
  return at === null ? 0 : Math.max(0, now - at);
}

export const isAtLive = (behindMs: number) => behindMs <= liveToleranceMs;

/** The newest second that playback can land on without waiting for data. */
export function liveEdge(timeline: readonly Segment[]): number {
  const last = timeline.at(-1);
  if (!last) return 0;
  return Math.max(last.start, last.end - liveMarginSeconds);
}

/**
 * The media second heard at wall time `wallMs`: within a gap, the first kept second after it;
 * past the newest kept second, the live edge; before the oldest, the oldest.
 */
export function mediaTimeAt(timeline: readonly Segment[], wallMs: number): number {
  for (const stretch of timeline) {
    const startWall = stretch.liveAt - (stretch.end - stretch.start) * 1000;
    if (wallMs < startWall) return stretch.start;
    if (wallMs < stretch.liveAt) {
      return Math.min(stretch.end - (stretch.liveAt - wallMs) / 1000, liveEdge(timeline));
    }
  }
  return liveEdge(timeline);
}

/** `t` moved by `seconds` of wall time: across a gap it lands on kept audio; never past live. */
export function moveBy(timeline: readonly Segment[], t: number, seconds: number): number {
  const at = playedAt(timeline, t);
  if (at === null) return t;
  return mediaTimeAt(timeline, at + seconds * 1000);
}

/** The wall-clock stretches the window does not hold, oldest first (what the slider leaves out). */
export function gaps(
  timeline: readonly Segment[],
  now: number,
  connected: boolean,
): Array<{ from: number; to: number }> {
  const found: Array<{ from: number; to: number }> = [];
  timeline.forEach((stretch, index) => {
    const next = timeline[index + 1];
    const to = next ? next.liveAt - (next.end - next.start) * 1000 : connected ? null : now;
    if (to !== null && to - stretch.liveAt >= noticeableGapMs)
      found.push({ from: stretch.liveAt, to });
  });
  return found;
}

/**
 * Playback moved from `before` to `after` (media seconds) across the end of a stretch after which
 * the connection was let go: the wall time the kept part ended, which the listener is told once.
 */
export function keptPartEndCrossed(
  timeline: readonly Segment[],
  before: number,
  after: number,
): number | null {
  const crossed = timeline.find(
    (stretch) => stretch.letGo && before < stretch.end && after >= stretch.end,
  );
  return crossed?.liveAt ?? null;
}

/** The timeline whose newest stretch ends where the connection was let go. */
export function letGoAfterNewest(timeline: readonly Segment[]): Segment[] {
  const last = timeline.at(-1);
  return last ? [...timeline.slice(0, -1), { ...last, letGo: true }] : [...timeline];
}

/**
 * The media seconds to let go so the kept part spans at most `windowSeconds`; never what is at
 * or after `t` (less one second, so the element keeps its current frame).
 */
export function evictionEnd(
  timeline: readonly Segment[],
  t: number,
  windowSeconds: number,
): number | null {
  const first = timeline[0];
  const last = timeline.at(-1);
  if (!first || !last) return null;
  const end = Math.min(last.end - windowSeconds, t - 1);
  return end > first.start ? end : null;
}

/**
 * How many seconds the window may span: its length in seconds, or fewer when that much audio at
 * the measured rate (`bytes` appended made `seconds` of media) would pass `windowBytes`.
 */
export function windowSecondsWithin(
  windowSeconds: number,
  windowBytes: number,
  appended: { bytes: number; seconds: number },
): number {
  if (appended.bytes <= 0 || appended.seconds <= 0) return windowSeconds;
  return Math.min(windowSeconds, Math.floor(windowBytes / (appended.bytes / appended.seconds)));
}

/**
 * The timeline whose oldest second is where the buffer now starts: the engine removes whole
 * frames, and may evict on its own, so its `buffered` ranges are what is really held.
 */
export function startingAt(timeline: readonly Segment[], bufferedStart: number): Segment[] {
  const first = timeline[0];
  return first && bufferedStart > first.start ? evicted(timeline, bufferedStart) : [...timeline];
}

/** The timeline without the media seconds before `end`. */
export function evicted(timeline: readonly Segment[], end: number): Segment[] {
  return timeline
    .filter((stretch) => stretch.end > end)
    .map((stretch) => (stretch.start < end ? { ...stretch, start: end } : stretch));
}

/**
 * The timeline whose newest kept second is now `end`, live at `now`. A new connection starts a
 * stretch of its own (at `end` of the last one, or at `firstStart` for the very first bytes).
 */
export function extendedTo(
  timeline: readonly Segment[],
  end: number,
  now: number,
  startsStretch: boolean,
  firstStart = 0,
): Segment[] {
  const last = timeline.at(-1);
  if (!last || startsStretch) {
    const start = last?.end ?? firstStart;
    return end > start ? [...timeline, { start, end, liveAt: now }] : [...timeline];
  }
  return [...timeline.slice(0, -1), { ...last, end, liveAt: now }];
}

/** "2:14" for 134 000 ms; hours when there are any ("1:02:03"). */
export function formatOffset(ms: number): string {
  const total = Math.round(ms / 1000);
  const hours = Math.floor(total / 3600);
  const minutes = Math.floor((total % 3600) / 60);
  const seconds = String(total % 60).padStart(2, '0');
  return hours > 0
    ? `${hours}:${String(minutes).padStart(2, '0')}:${seconds}`
    : `${minutes}:${seconds}`;
}
