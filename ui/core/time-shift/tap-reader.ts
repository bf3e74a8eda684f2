import type { SourceBufferFeed } from './source-buffer-feed';
import type { StreamTap, StreamTapChunk } from './stream-tap';

/** What one connection of the host's tap reports while it fills the buffer. */
export interface TapReaderEvents {
  /** The connection's first audio was appended. */
  data(): void;
  /** The connection ended; `beforeData`: it brought no audio at all. */
  ended(beforeData: boolean): void;
  /** The stream's type cannot be played from the buffer. */
  unsupported(reason: string): void;
}

const hostGone: StreamTapChunk = {
  bytes: new Uint8Array(),
  ended: true,
  error: 'the host stopped answering',
  contentType: null,
};

/**
 * The reader loop: one connection of the host's tap at a time, its bytes appended to the
 * buffer in order. Opening another connection or closing ends the one before, whose late
 * answers are ignored.
 */
export function createTapReader(tap: StreamTap, feed: SourceBufferFeed, events: TapReaderEvents) {
  /** Counts connections, so a closed one's late answers are ignored. */
  let generation = 0;
  let openTap: number | null = null;
  let connected = false;

  function close(): void {
    generation++;
    connected = false;
    if (openTap !== null) void tap.close(openTap);
    openTap = null;
  }

  function end(mine: number, id: number | null, beforeData: boolean): void {
    // An ended tap holds its place in the host until it is closed.
    if (id !== null) void tap.close(id);
    if (mine !== generation) return;
    openTap = null;
    connected = false;
    events.ended(beforeData);
  }

  async function read(mine: number, address: string): Promise<void> {
    let id: number;
    try {
      id = await tap.open(address);
    } catch {
      return end(mine, null, true);
    }
    if (mine !== generation) return void tap.close(id);
    openTap = id;
    feed.startAgain();
    let broughtAudio = false;
    for (;;) {
      const chunk = await tap.read(id).catch(() => hostGone);
      if (mine !== generation) return;
      if (chunk.bytes.length > 0) {
        if (!feed.accepts(chunk.contentType)) {
          close();
          return events.unsupported(`the stream's type ${chunk.contentType ?? ''} cannot be kept`);
        }
        feed.append(chunk.bytes, chunk.contentType);
        if (!broughtAudio) {
          broughtAudio = true;
          events.data();
        }
      }
      if (chunk.ended) {
        if (chunk.error) console.warn('[Radio] The time-shift connection dropped:', chunk.error);
        return end(mine, id, !broughtAudio);
      }
    }
  }

  return {
    /** Opens a connection to `address`, ending the one before. */
    open(address: string): void {
      close();
      connected = true;
      void read(generation, address);
    },
    close,
    /** A connection is open or opening. */
    connected: () => connected,
  };
}

export type TapReader = ReturnType<typeof createTapReader>;
