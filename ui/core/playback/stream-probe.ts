/** How long a probe waits for the stream's first frames before it counts as unavailable. */
const probeTimeoutMs = 2500;

/**
 * Whether the stream answers with audio: a silent, detached element reads only the stream's
 * header and first frames, then lets go of the connection. It asks without a cross-origin mode,
 * so it tells the same for servers with and without CORS headers.
 */
export function probeStream(address: string): Promise<boolean> {
  return new Promise((resolve) => {
    const probe = new Audio();
    probe.preload = 'metadata';
    probe.muted = true;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const finish = (available: boolean) => {
      if (timer === undefined) return;
      clearTimeout(timer);
      timer = undefined;
      // Without a source attribute, loading again closes the connection and raises no error.
      probe.removeAttribute('src');
      probe.load();
      resolve(available);
    };
    probe.addEventListener('loadedmetadata', () => finish(true));
    probe.addEventListener('error', () => finish(false));
    timer = setTimeout(() => finish(false), probeTimeoutMs);
    probe.src = address;
  });
}
