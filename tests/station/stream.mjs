// The live stream: the audio loop sent endlessly, paced at its own bitrate like an Icecast mount.
// A short burst at the start fills the listener's buffer so that playback begins at once.
import { CORS_HEADERS } from './http-util.mjs';

const BURST_SECONDS = 2;
const TICK_MS = 100;
const CUT_AFTER_MS = 2000;

export function createStreamer(loop, stats) {
  const burstFrames = Math.ceil(BURST_SECONDS / loop.frameSeconds);

  return function serveStream(req, res, { cut }) {
    res.writeHead(200, {
      ...CORS_HEADERS,
      'Content-Type': 'audio/mpeg',
      'Cache-Control': 'no-cache, no-store',
      'icy-name': 'Velmirana FM',
      'icy-br': '128',
    });
    stats.streamOpened();

    const startedAt = Date.now();
    let sent = 0;
    let waitingForDrain = false;
    const pump = () => {
      if (cut && Date.now() - startedAt >= CUT_AFTER_MS) {
        res.end();
        return;
      }
      const due = burstFrames + Math.floor((Date.now() - startedAt) / 1000 / loop.frameSeconds);
      // A listener that stopped reading is not flooded: it rejoins at the live position.
      sent = Math.max(sent, due - burstFrames);
      while (sent < due && !waitingForDrain) {
        waitingForDrain = !res.write(loop.frames[sent % loop.frames.length]);
        sent += 1;
      }
    };
    res.on('drain', () => {
      waitingForDrain = false;
    });
    const timer = setInterval(pump, TICK_MS);
    pump();
    res.on('close', () => {
      clearInterval(timer);
      stats.streamClosed();
    });
  };
}
