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
  /** The kept media seconds as one range: oldest start, newest end; null before any audio. */
  span(): { start: number; end: number } | null;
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

export function createSourceBufferFeed(
  media: MediaSourceHandle,
  onChange: (span: { start: number; end: number } | null) => void,
  onFailure: (reason: string) => void,
): SourceBufferFeed {
  const { source, url } = media;
  let buffer: SourceBuffer | null = null;
  const queue: Operation[] = [];
  let closed = false;

  const spanOf = (): { start: number; end: number } | null => {
    if (!buffer || buffer.buffered.length === 0) return null;
    return {
      start: buffer.buffered.start(0),
      end: buffer.buffered.end(buffer.buffered.length - 1),
    };
  };

  function run(): void {
    if (closed || !buffer || buffer.updating || source.readyState !== 'open') return;
    const next = queue.shift();
    if (!next) return;
    try {
      if (next.kind === 'append') buffer.appendBuffer(next.bytes);
      else if (next.kind === 'remove') buffer.remove(next.start, next.end);
      else {
        buffer.abort();
        run();
      }
    } catch (error) {
      // Full: what is kept makes room first (the owner removes the oldest part); these bytes
      // are lost, which the kept timeline shows as a gap.
      if (error instanceof DOMException && error.name === 'QuotaExceededError') return run();
      onFailure(String(error));
    }
  }

  function createBuffer(contentType: string | null): boolean {
    if (buffer) return true;
    if (source.readyState !== 'open') return false;
    try {
      buffer = source.addSourceBuffer(sourceBufferType(contentType));
    } catch (error) {
      onFailure(String(error));
      return false;
    }
    buffer.mode = 'sequence';
    buffer.addEventListener('updateend', () => {
      onChange(spanOf());
      run();
    });
    buffer.addEventListener('error', () => onFailure('the stream could not be decoded'));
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
    close() {
      closed = true;
      queue.length = 0;
      media.release();
    },
  };
  return feed;
}
