// When the engine's own store of a playing stream stops growing.
//
// The page process keeps what a media element has read of a stream in memory and lets that store
// grow with the listen: beyond about 12 s of the stream it keeps three times a tenth of all it has
// read, until that tenth reaches its read-ahead of the larger of 2 MiB and 10 s of the stream. For
// a live stream of 128 kbit/s that is about 6 MiB, reached after 20 MiB read, at minute 22. The
// player cannot change it (the bare page grows the same), so a slope over samples from before
// that minute measures the engine's warm-up as well as the player.

const MIB = 1024 * 1024;
const READ_AHEAD_FLOOR_BYTES = 2 * MIB;
const READ_AHEAD_SECONDS = 10;
const SHARE_OF_WHAT_WAS_READ = 0.1;

/** The minute of listening after which the store of a stream of `kbitPerSecond` holds its size. */
export function mediaCacheFullMinute(kbitPerSecond) {
  const bytesPerSecond = (kbitPerSecond * 1000) / 8;
  const readAhead = Math.max(READ_AHEAD_FLOOR_BYTES, READ_AHEAD_SECONDS * bytesPerSecond);
  return readAhead / SHARE_OF_WHAT_WAS_READ / bytesPerSecond / 60;
}

/**
 * The stream's bit rate as its server announces it (Icecast's `icy-br`, in kbit/s), or null when
 * it does not. Only the headers are read.
 */
export async function announcedBitrate(streamUrl) {
  const controller = new AbortController();
  try {
    const response = await fetch(streamUrl, { signal: controller.signal });
    const kbit = Number(response.headers.get('icy-br'));
    return kbit > 0 ? kbit : null;
  } catch {
    return null;
  } finally {
    controller.abort();
  }
}
