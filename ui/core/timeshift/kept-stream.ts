import type { Random } from '../playback/reconnect-schedule';
import {
  initialKeptConnection,
  type KeptConnection,
  type KeptConnectionEffect,
  type KeptConnectionEvent,
  reconnectsUnheard,
  stepConnection,
} from './kept-connection';
import {
  behindLiveMs,
  evicted,
  evictionEnd,
  extendedTo,
  gaps,
  keptPartEndCrossed,
  type KeptStretch,
  letGoAfterNewest,
  liveEdge,
  moveBy,
  mediaTimeAt,
  playedAt,
} from './kept-timeline';
import {
  createSourceBufferFeed,
  type MediaSourceHandle,
  type SourceBufferFeed,
} from './source-buffer-feed';
import type { StreamTap } from './stream-tap';
import { inactiveTimeShift, type TimeShiftView } from './time-shift-view';

export { inactiveTimeShift, type TimeShiftView };

const toSecond = (ms: number) => Math.round(ms / 1000) * 1000;
const toSecondOrNull = (ms: number | null) => (ms === null ? null : toSecond(ms));

export interface KeptStreamHost {
  tap: StreamTap;
  media: MediaSourceHandle;
  /** The fresh address of connection attempt `attempt`. */
  address(attempt: number): string;
  windowSeconds: number;
  now(): number;
  random: Random;
  publish(view: TimeShiftView): void;
  /** The stream's type cannot be played from a kept window: play it the plain way. */
  unsupported(reason: string): void;
  /** Whether the listener lets the player reconnect by itself. */
  reconnects(): boolean;
  /**
   * The connection ended with nothing kept ahead to play over it (or the listener does not let
   * the player reconnect by itself): the player's own rule book decides, as for the element's
   * failure. `beforeData`: this connection brought no audio at all.
   */
  failed(beforeData: boolean): void;
}

export interface KeptStream {
  readonly url: string;
  /** The listener wants sound from the kept place: fill the window and reconnect if it must. */
  resume(): void;
  /** Playback paused: keep filling until the window holds all it may ahead. */
  hold(): void;
  /** The stream failed: the connection closes until the listener or the schedule asks again. */
  suspend(): void;
  seekBy(seconds: number): void;
  /** Plays from the wall time `at` (ms since the epoch), or its nearest kept second. */
  seekTo(at: number): void;
  goLive(): void;
  /** The network came back: a wait for the next attempt is cut short. */
  connectNow(): void;
  /** The system woke: the connection held from before the sleep is replaced by a new one. */
  reconnectAfterSleep(): void;
  close(): void;
}

/** How often the window is trimmed and the view published. */
const tickMs = 500;
/** How long the note that playback joined live stays. */
const joinedNoteMs = 15_000;
/** Paused with this much less than the window ahead, the connection closes. */
const fullMarginSeconds = 2;

/**
 * The last minutes of the stream, kept in the element's own buffer: the host's connection hands
 * over the bytes, the element plays them through Media Source Extensions from wherever the
 * listener is, and the window is trimmed from its old end.
 */
export function createKeptStream(audio: HTMLAudioElement, host: KeptStreamHost): KeptStream {
  let connection: KeptConnection = initialKeptConnection;
  let timeline: KeptStretch[] = [];
  /** The next kept bytes begin a stretch of their own (a new connection). */
  let newStretch = true;
  /** Counts connections, so a closed one's late answers are ignored. */
  let generation = 0;
  let openTap: number | null = null;
  let retryTimer: ReturnType<typeof setTimeout> | undefined;
  let lastPosition = 0;
  let joined: { after: number; at: number } | null = null;
  /** The next connection's first bytes are where playback lands: the first start is live. */
  let goLiveOnNewData = true;
  let closed = false;

  const feed: SourceBufferFeed = createSourceBufferFeed(
    host.media,
    (span) => extend(span),
    (reason) => host.unsupported(reason),
  );

  function extend(span: { start: number; end: number } | null): void {
    if (!span) return;
    const last = timeline.at(-1);
    if (last && span.end <= last.end) return;
    const before = timeline.length;
    timeline = extendedTo(timeline, span.end, host.now(), newStretch, span.start);
    if (timeline.length > before) {
      newStretch = false;
      if (goLiveOnNewData) {
        goLiveOnNewData = false;
        audio.currentTime = liveEdge(timeline);
      }
    }
  }

  function dispatch(event: KeptConnectionEvent): void {
    const step = stepConnection(connection, event, host.now(), host.random);
    const letGo =
      step.state.phase === 'closed' &&
      step.state.why === 'window-full' &&
      connection.phase !== 'closed';
    connection = step.state;
    if (letGo) timeline = letGoAfterNewest(timeline);
    for (const effect of step.effects) perform(effect);
  }

  function perform(effect: KeptConnectionEffect): void {
    switch (effect.type) {
      case 'open':
        void read(++generation, effect.attempt);
        return;
      case 'close':
        generation++;
        if (openTap !== null) void host.tap.close(openTap);
        openTap = null;
        return;
      case 'wait':
        clearTimeout(retryTimer);
        retryTimer = setTimeout(() => dispatch({ type: 'retry-due' }), effect.delayMs);
        return;
      case 'cancel-wait':
        clearTimeout(retryTimer);
        return;
    }
  }

  async function read(mine: number, attempt: number): Promise<void> {
    let tap: number;
    try {
      tap = await host.tap.open(host.address(attempt));
    } catch {
      if (mine === generation) connectionEnded(true);
      return;
    }
    if (mine !== generation) {
      void host.tap.close(tap);
      return;
    }
    openTap = tap;
    newStretch = true;
    feed.startAgain();
    let broughtAudio = false;
    for (;;) {
      let chunk;
      try {
        chunk = await host.tap.read(tap);
      } catch {
        chunk = {
          bytes: new Uint8Array(),
          ended: true,
          error: 'the host stopped answering',
          contentType: null,
        };
      }
      if (mine !== generation) return;
      if (chunk.bytes.length > 0) {
        if (!feed.accepts(chunk.contentType)) {
          dispatch({ type: 'stop' });
          host.unsupported(`the stream's type ${chunk.contentType ?? ''} cannot be kept`);
          return;
        }
        feed.append(chunk.bytes, chunk.contentType);
        broughtAudio = true;
      }
      if (chunk.ended) {
        if (chunk.error) console.warn('[Radio] The kept stream dropped:', chunk.error);
        // An ended tap holds its place in the host until it is closed.
        void host.tap.close(tap);
        openTap = null;
        connectionEnded(!broughtAudio);
        return;
      }
    }
  }

  function connectionEnded(beforeData: boolean): void {
    const aheadSeconds = (timeline.at(-1)?.end ?? 0) - audio.currentTime;
    if (reconnectsUnheard({ reconnects: host.reconnects(), paused: audio.paused, aheadSeconds })) {
      dispatch({ type: 'ended' });
      return;
    }
    dispatch({ type: 'stop' });
    host.failed(beforeData);
  }

  function trim(): void {
    const end = evictionEnd(timeline, audio.currentTime, host.windowSeconds);
    if (end === null) return;
    feed.remove(timeline[0].start, end);
    timeline = evicted(timeline, end);
  }

  function tick(): void {
    const position = audio.currentTime;
    if (!audio.paused && keptPartEndCrossed(timeline, lastPosition, position) !== null) {
      // Played on past what was kept: what followed it is gone, so on to live.
      moveTo(position, lastPosition);
      return;
    }
    lastPosition = position;
    trim();
    const ahead = (timeline.at(-1)?.end ?? 0) - position;
    if (audio.paused && ahead >= host.windowSeconds - fullMarginSeconds) {
      dispatch({ type: 'window-full' });
    }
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
      gaps: gaps(timeline, now, connection.phase === 'open').map(({ from, to }) => ({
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
    lastPosition = t;
    audio.currentTime = t;
    publish();
  }

  return {
    url: feed.url,
    resume() {
      // The kept audio ahead will not reach live without a connection.
      if (connection.phase === 'closed') dispatch({ type: 'want-data' });
    },
    hold() {
      if (connection.phase === 'closed') dispatch({ type: 'want-data' });
      publish();
    },
    suspend() {
      dispatch({ type: 'stop' });
      publish();
    },
    seekBy(seconds) {
      if (timeline.length > 0) moveTo(moveBy(timeline, audio.currentTime, seconds));
    },
    seekTo(at) {
      if (timeline.length > 0) moveTo(mediaTimeAt(timeline, at));
    },
    goLive() {
      if (connection.phase === 'open') {
        joined = null;
        land(liveEdge(timeline));
        return;
      }
      // What is kept ends before live: the first bytes of the next connection are live.
      goLiveOnNewData = true;
      dispatch({ type: 'connect-now' });
    },
    connectNow() {
      if (!closed) dispatch({ type: 'connect-now' });
    },
    reconnectAfterSleep() {
      if (!closed) dispatch({ type: 'woke' });
    },
    close() {
      closed = true;
      clearInterval(ticker);
      dispatch({ type: 'stop' });
      feed.close();
      host.publish(inactiveTimeShift);
    },
  };
}
