/**
 * The element's MediaSource and its one SourceBuffer, fed in order: appends and removals run one
 * at a time, as a SourceBuffer allows. The buffer is made for the stream's own type once its
 * first bytes arrive.
 */
export interface SourceBufferFeed {
  /** The address for the element's `src`. */
  readonly url: string;
  /** Whether a stream of `contentType` can be played this way at all. */
  accepts(contentType: string | null): boolean;
  append(bytes: Uint8Array<ArrayBuffer>, contentType: string | null): void;
  /** Lets go of media seconds [start, end). */
  remove(start: number, end: number): void;
  /** The next bytes come from a new connection: a frame left half by the old one is dropped. */
  startAgain(): void;
  /** The buffered media seconds as one range: oldest start, newest end; null before any audio. */
  span(): { start: number; end: number } | null;
  /** Bytes appended so far, with the media seconds they made, to measure the stream's rate. */
  appended(): { bytes: number; seconds: number };
  close(): void;
}

type Operation =
  | { kind: 'append'; bytes: Uint8Array<ArrayBuffer> }
  | { kind: 'remove'; start: number; end: number }
  | { kind: 'abort' };

/** The MSE type for a stream's Content-Type; MP3 is what a station without a type sends. */
export function sourceBufferType(contentType: string | null): string {
  const type = (contentType ?? 'audio/mpeg').split(';')[0].trim().toLowerCase();
  if (type === 'audio/aac' || type === 'audio/aacp' || type === 'audio/x-aac') return 'audio/aac';
  if (type === 'audio/mpeg' || type === 'audio/mp3' || type === 'audio/mpeg3') return 'audio/mpeg';
  return type;
}

export function mediaSourceAvailable(): boolean {
  return typeof MediaSource !== 'undefined' && MediaSource.isTypeSupported('audio/mpeg');
}

/** A media source for the element and the address that plays it. */
export interface MediaSourceHandle {
  source: MediaSource;
  url: string;
  release(): void;
}

/** The engine's own media source, which the element plays through an object address. */
export function openMediaSource(): MediaSourceHandle {
  const source = new MediaSource();
  const url = URL.createObjectURL(source);
  return { source, url, release: () => URL.revokeObjectURL(url) };
}

/** What the feed reports besides its buffered range. */
export interface FeedEvents {
  changed(span: { start: number; end: number } | null): void;
  /** The engine refused an append for want of room (its quota); those bytes are lost. */
  full(): void;
  /** The stream's type cannot be buffered here at all. */
  unsupported(reason: string): void;
  /** The engine could not decode what was appended: this buffer is done with. */
  undecodable(reason: string): void;
}

export function createSourceBufferFeed(
  media: MediaSourceHandle,
  events: FeedEvents,
): SourceBufferFeed {
  const { source, url } = media;
  let buffer: SourceBuffer | null = null;
  const queue: Operation[] = [];
  let closed = false;

  let appendedBytes = 0;
  let appendedSeconds = 0;
  let lastEnd: number | null = null;

  const spanOf = (): { start: number; end: number } | null => {
    try {
      if (!buffer || buffer.buffered.length === 0) return null;
      return {
        start: buffer.buffered.start(0),
        end: buffer.buffered.end(buffer.buffered.length - 1),
      };
    } catch {
      // A buffer its source has let go of (the source closed) has no ranges to read.
      return null;
    }
  };

  function run(): void {
    if (closed || !buffer || buffer.updating || source.readyState !== 'open') return;
    const next = queue.shift();
    if (!next) return;
    try {
      if (next.kind === 'append') {
        buffer.appendBuffer(next.bytes);
        appendedBytes += next.bytes.length;
      } else if (next.kind === 'remove') buffer.remove(next.start, next.end);
      else {
        buffer.abort();
        run();
      }
    } catch (error) {
      // Full: these bytes are lost, which the timeline shows as a gap; the owner decides
      // whether to make room or to stop filling.
      if (error instanceof DOMException && error.name === 'QuotaExceededError') {
        events.full();
        return run();
      }
      events.undecodable(String(error));
    }
  }

  function createBuffer(contentType: string | null): boolean {
    if (buffer) return true;
    if (source.readyState !== 'open') return false;
    try {
      buffer = source.addSourceBuffer(sourceBufferType(contentType));
    } catch (error) {
      events.unsupported(String(error));
      return false;
    }
    buffer.mode = 'sequence';
    buffer.addEventListener('updateend', () => {
      const span = spanOf();
      if (span) {
        appendedSeconds += Math.max(0, span.end - (lastEnd ?? span.start));
        lastEnd = span.end;
      }
      events.changed(span);
      run();
    });
    buffer.addEventListener('error', () => events.undecodable('the stream could not be decoded'));
    return true;
  }

  const pending: Array<{ bytes: Uint8Array<ArrayBuffer>; contentType: string | null }> = [];
  source.addEventListener('sourceopen', () => {
    for (const { bytes, contentType } of pending.splice(0)) feed.append(bytes, contentType);
  });

  const feed: SourceBufferFeed = {
    url,
    accepts: (contentType) => MediaSource.isTypeSupported(sourceBufferType(contentType)),
    append(bytes, contentType) {
      if (closed) return;
      if (!createBuffer(contentType)) {
        if (source.readyState === 'closed') pending.push({ bytes, contentType });
        return;
      }
      queue.push({ kind: 'append', bytes });
      run();
    },
    remove(start, end) {
      if (closed || !buffer || end <= start) return;
      queue.push({ kind: 'remove', start, end });
      run();
    },
    startAgain() {
      if (closed || !buffer) return;
      queue.push({ kind: 'abort' });
      run();
    },
    span: spanOf,
    appended: () => ({ bytes: appendedBytes, seconds: appendedSeconds }),
    close() {
      closed = true;
      queue.length = 0;
      media.release();
    },
  };
  return feed;
}
