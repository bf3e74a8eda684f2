/** What one read of the host's connection to the stream answers. */
export interface StreamTapChunk {
  bytes: Uint8Array<ArrayBuffer>;
  /** The connection has ended and every byte of it was read. */
  ended: boolean;
  /** Why it ended; null when the server ended its answer or while it runs. */
  error: string | null;
  contentType: string | null;
}

/** The host's connections to the stream, which the page reads (see docs/bridge.md). */
export interface StreamTap {
  open(url: string): Promise<number>;
  /** Answers the bytes received since the last read, within about a second. */
  read(tap: number): Promise<StreamTapChunk>;
  close(tap: number): Promise<unknown>;
}

function decodeBase64(text: string): Uint8Array<ArrayBuffer> {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index++) bytes[index] = binary.charCodeAt(index);
  return bytes;
}

/** A read's answer as the host sends it; anything else is a connection that ended. */
export function readStreamTapChunk(answer: unknown): StreamTapChunk {
  const record = (answer ?? {}) as Record<string, unknown>;
  const text = (value: unknown) => (typeof value === 'string' ? value : null);
  if (typeof record.bytes !== 'string' || typeof record.ended !== 'boolean') {
    return { bytes: new Uint8Array(), ended: true, error: 'unexpected answer', contentType: null };
  }
  let bytes: Uint8Array<ArrayBuffer>;
  try {
    bytes = decodeBase64(record.bytes);
  } catch {
    return { bytes: new Uint8Array(), ended: true, error: 'unreadable bytes', contentType: null };
  }
  return {
    bytes,
    ended: record.ended,
    error: text(record.error),
    contentType: text(record.contentType),
  };
}
