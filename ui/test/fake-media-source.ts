import type { MediaSourceHandle } from '../core/time-shift/source-buffer-feed';

/** A stream's bytes per second at 320 kbit/s, which the fake buffer turns into media seconds. */
export const bytesPerSecond = 40_000;

/**
 * The engine's SourceBuffer as the kept stream uses it: appends run one at a time and end with
 * "updateend" on the next microtask, and an append past `quotaBytes` is refused with a
 * QuotaExceededError, as Chromium's is.
 */
export class FakeSourceBuffer extends EventTarget {
  mode = 'segments';
  updating = false;
  /** Media seconds held: [start, end). */
  start = 0;
  end = 0;
  refusedAppends = 0;

  constructor(private readonly quotaBytes: number) {
    super();
  }

  get heldBytes(): number {
    return Math.round((this.end - this.start) * bytesPerSecond);
  }

  get buffered(): TimeRanges {
    const empty = this.end <= this.start;
    return {
      length: empty ? 0 : 1,
      start: () => this.start,
      end: () => this.end,
    } as TimeRanges;
  }

  appendBuffer(bytes: Uint8Array): void {
    if (this.heldBytes + bytes.length > this.quotaBytes) {
      this.refusedAppends += 1;
      throw new DOMException('The SourceBuffer is full.', 'QuotaExceededError');
    }
    this.finishLater(() => (this.end += bytes.length / bytesPerSecond));
  }

  remove(start: number, end: number): void {
    this.finishLater(() => {
      if (start <= this.start) this.start = Math.min(Math.max(this.start, end), this.end);
    });
  }

  abort(): void {}

  private finishLater(change: () => void): void {
    this.updating = true;
    queueMicrotask(() => {
      change();
      this.updating = false;
      this.dispatchEvent(new Event('updateend'));
    });
  }
}

/** A media source that is open at once and hands out one fake buffer. */
export function fakeMediaSource(quotaBytes = Number.POSITIVE_INFINITY): {
  handle: MediaSourceHandle;
  buffers: FakeSourceBuffer[];
} {
  const buffers: FakeSourceBuffer[] = [];
  const source = Object.assign(new EventTarget(), {
    readyState: 'open',
    addSourceBuffer: () => {
      const buffer = new FakeSourceBuffer(quotaBytes);
      buffers.push(buffer);
      return buffer;
    },
  }) as unknown as MediaSource;
  return { handle: { source, url: 'blob:kept', release: () => undefined }, buffers };
}
