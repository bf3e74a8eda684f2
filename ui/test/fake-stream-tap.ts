import type { StreamTap, StreamTapChunk } from '../core/time-shift/stream-tap';
import { bytesPerSecond } from './fake-media-source';

interface Connection {
  address: string;
  chunks: StreamTapChunk[];
  answer: ((chunk: StreamTapChunk) => void) | null;
  closed: boolean;
}

/**
 * The host's connections to the stream: every address opened is recorded (without its fresh
 * suffix), and the test decides what each connection brings and when it ends.
 */
export class FakeStreamTap implements StreamTap {
  readonly connections: Connection[] = [];

  get opened(): string[] {
    return this.connections.map(({ address }) => address);
  }

  get current(): Connection | undefined {
    return this.connections.at(-1);
  }

  open = (url: string): Promise<number> => {
    const address = url.replace(/[?&]ts=\d+$/, '');
    this.connections.push({ address, chunks: [], answer: null, closed: false });
    return Promise.resolve(this.connections.length - 1);
  };

  read = (tap: number): Promise<StreamTapChunk> => {
    const connection = this.connections[tap];
    const next = connection.chunks.shift();
    if (next) return Promise.resolve(next);
    return new Promise((resolve) => (connection.answer = resolve));
  };

  close = (tap: number): Promise<unknown> => {
    this.connections[tap].closed = true;
    return Promise.resolve();
  };

  /** The newest connection brings `seconds` of audio. */
  bring(seconds: number): void {
    this.send({
      bytes: new Uint8Array(Math.round(seconds * bytesPerSecond)),
      ended: false,
      error: null,
      contentType: 'audio/mpeg',
    });
  }

  /** The newest connection ends (the server or the network dropped it). */
  drop(): void {
    this.send({ bytes: new Uint8Array(), ended: true, error: 'dropped', contentType: null });
  }

  private send(chunk: StreamTapChunk): void {
    const connection = this.current!;
    const answer = connection.answer;
    connection.answer = null;
    if (answer) answer(chunk);
    else connection.chunks.push(chunk);
  }
}
