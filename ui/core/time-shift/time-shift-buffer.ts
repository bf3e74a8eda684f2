import {
  behindLiveMs,
  evicted,
  evictionEnd,
  extendedTo,
  gaps,
  keptPartEndCrossed,
  type Segment,
  letGoAfterNewest,
  liveEdge,
  moveBy,
  mediaTimeAt,
  playedAt,
  startingAt,
  windowSecondsWithin,
} from './segments';
import {
  createSourceBufferFeed,
  type MediaSourceHandle,
  type SourceBufferFeed,
} from './source-buffer-feed';
import type { StreamTap } from './stream-tap';
import { createTapReader } from './tap-reader';
import { inactiveTimeShift, type TimeShiftView } from './time-shift-view';

export { inactiveTimeShift, type TimeShiftView };

const toSecond = (ms: number) => Math.round(ms / 1000) * 1000;
const toSecondOrNull = (ms: number | null) => (ms === null ? null : toSecond(ms));

export interface TimeShiftBufferHost {
  tap: StreamTap;
  media: MediaSourceHandle;
  windowSeconds: number;
  /** The most the buffer may hold, below the engine's quota for one source buffer. */
  windowBytes: number;
  now(): number;
  publish(view: TimeShiftView): void;
  /** The connection brought its first audio. */
  data(): void;
  /** The connection ended; `aheadSeconds` of buffered audio lie ahead of what is heard. */
  ended(beforeData: boolean, aheadSeconds: number): void;
  /** The stream's type cannot be played from a buffer: play it the plain way. */
  unsupported(reason: string): void;
  /** The engine could not decode the stream: this buffer is done with, the feature is not. */
  undecodable(reason: string): void;
  /** The place kept since the pause is too old to resume. */
  expired(): void;
}

/**
 * The time-shift source: the host's connection fills a source buffer that the element plays
 * from wherever the listener is. It opens and closes connections as the stream's rule book
 * says and reports what they did; on its own it only closes a paused listener's connection once
 * the buffer is full.
 */
export interface TimeShiftBuffer {
  readonly url: string;
  /** Opens a connection to `address` (ending the one before). */
  open(address: string): void;
  /** A connection is open or opening. */
  connected(): boolean;
  closeConnection(): void;
  /** The listener paused: the place is kept from now on. */
  paused(): void;
  seekBy(seconds: number): void;
  /** Plays from the wall time `at` (ms since the epoch), or its nearest buffered second. */
  seekTo(at: number): void;
  /** Lands on the live edge; false when nothing buffered reaches it (a connection must). */
  goLive(): boolean;
  close(): void;
}

/** How often the window is trimmed and the view published. */
const tickMs = 500;
/** How long the note that playback joined live stays. */
const joinedNoteMs = 15_000;
/** Paused with this much less than the window ahead, the connection closes. */
const fullMarginSeconds = 2;
/** A place kept longer than this after the pause is let go: Play joins live. */
export const keptPlaceMs = 60 * 60_000;

export function createTimeShiftBuffer(
  audio: HTMLAudioElement,
  host: TimeShiftBufferHost,
): TimeShiftBuffer {
  let timeline: Segment[] = [];
  /** The next buffered bytes begin a segment of their own (a new connection). */
  let newSegment = true;
  let lastPosition = 0;
  let joined: { after: number; at: number } | null = null;
  /** The next connection's first bytes are where playback lands: the first start is live. */
  let landOnNewData = true;
  /** When the listener paused; null while playing. */
  let pausedAt: number | null = null;

  const feed: SourceBufferFeed = createSourceBufferFeed(host.media, {
    changed: (span) => follow(span),
    // Full while paused is a full window; playing, the next trim makes room.
    full: () => audio.paused && windowFull(),
    unsupported: host.unsupported,
    undecodable: host.undecodable,
  });
  const reader = createTapReader(host.tap, feed, {
    data: host.data,
    ended: (beforeData) => host.ended(beforeData, aheadSeconds()),
    unsupported: host.unsupported,
  });

  const aheadSeconds = () => (timeline.at(-1)?.end ?? 0) - audio.currentTime;

  function follow(span: { start: number; end: number } | null): void {
    if (!span) return;
    timeline = startingAt(timeline, span.start);
    const last = timeline.at(-1);
    if (last && span.end <= last.end) return;
    const before = timeline.length;
    timeline = extendedTo(timeline, span.end, host.now(), newSegment, span.start);
    if (timeline.length > before) {
      newSegment = false;
      if (landOnNewData) {
        landOnNewData = false;
        audio.currentTime = liveEdge(timeline);
      }
    }
  }

  /** Paused with all the window may hold ahead: the connection closes, the place stays. */
  function windowFull(): void {
    if (!reader.connected()) return;
    reader.close();
    timeline = letGoAfterNewest(timeline);
  }

  function windowSeconds(): number {
    return windowSecondsWithin(host.windowSeconds, host.windowBytes, feed.appended());
  }

  function trim(): void {
    const end = evictionEnd(timeline, audio.currentTime, windowSeconds());
    if (end === null) return;
    feed.remove(timeline[0].start, end);
    timeline = evicted(timeline, end);
  }

  function tick(): void {
    const position = audio.currentTime;
    if (!audio.paused) pausedAt = null;
    if (pausedAt !== null && host.now() - pausedAt > keptPlaceMs) return host.expired();
    if (!audio.paused && keptPartEndCrossed(timeline, lastPosition, position) !== null) {
      // Played on past what was kept: what followed it is gone, so on to live.
      moveTo(position, lastPosition);
      return;
    }
    lastPosition = position;
    trim();
    if (audio.paused && aheadSeconds() >= windowSeconds() - fullMarginSeconds) windowFull();
    publish();
  }

  function publish(): void {
    const now = host.now();
    if (joined && now - joined.at > joinedNoteMs) joined = null;
    host.publish({
      active: true,
      behindLiveSeconds: Math.round(behindLiveMs(timeline, audio.currentTime, now) / 1000),
      heardAt: toSecondOrNull(playedAt(timeline, audio.currentTime)),
      keptFrom: timeline.length > 0 ? toSecondOrNull(playedAt(timeline, timeline[0].start)) : null,
      liveAt: toSecond(now),
      gaps: gaps(timeline, now, reader.connected()).map(({ from, to }) => ({
        from: toSecond(from),
        to: toSecond(to),
      })),
      joinedLiveAfter: joined?.after ?? null,
    });
  }

  const ticker = setInterval(tick, tickMs);

  function moveTo(t: number, from = audio.currentTime): void {
    // Past the end of what was kept lies only live, as playing on would find.
    const endedAt = keptPartEndCrossed(timeline, from, t);
    joined = endedAt === null ? null : { after: endedAt, at: host.now() };
    land(endedAt === null ? t : liveEdge(timeline));
  }

  function land(t: number): void {
    // Only what the buffer holds can be played.
    const span = feed.span();
    const inside = span ? Math.min(Math.max(t, span.start), span.end) : t;
    lastPosition = inside;
    audio.currentTime = inside;
    publish();
  }

  return {
    url: feed.url,
    open(address) {
      newSegment = true;
      reader.open(address);
    },
    connected: reader.connected,
    closeConnection: reader.close,
    paused() {
      pausedAt ??= host.now();
      publish();
    },
    seekBy(seconds) {
      if (timeline.length > 0) moveTo(moveBy(timeline, audio.currentTime, seconds));
    },
    seekTo(at) {
      if (timeline.length > 0) moveTo(mediaTimeAt(timeline, at));
    },
    goLive() {
      joined = null;
      if (reader.connected() && timeline.length > 0) {
        land(liveEdge(timeline));
        return true;
      }
      // What is buffered ends before live: the first bytes of the next connection are live.
      landOnNewData = true;
      return false;
    },
    close() {
      clearInterval(ticker);
      reader.close();
      feed.close();
      host.publish(inactiveTimeShift);
    },
  };
}
