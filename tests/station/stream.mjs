// The live stream: the programme on air (the `programme` mode: the audio loop, or the counter on
// the station's clock) sent endlessly, paced at its own bitrate like an Icecast mount. A burst of
// the 2 s before the live position fills the listener's buffer so that playback begins at once.
// Its faults, by the station's `stream` mode: `cut` ends each answer after about 2 s; `down` is a
// mount whose source went away (open streams are dropped, new requests answer 404, as Icecast
// does); `nocors` answers without CORS headers (Icecast's default); `slow` answers each request
// 10 s late, as an overloaded server may, and `late-once` the next request 16 s late (past the
// player's start timeout) and later ones on time; `html` and `404` answer something else than
// audio; `hang` accepts the connection and never answers.
import { CORS_HEADERS, sendHtml, sendText } from './http-util.mjs';

const BURST_SECONDS = 2;
const TICK_MS = 100;
const CUT_AFTER_MS = 2000;
const LATE_ANSWER_MS = { slow: 10_000, 'late-once': 16_000 };

export function createStreamer(programmes, stats) {
  const burstFrames = Math.ceil(BURST_SECONDS / programmes.loop.frameSeconds);

  // Where a listener is in the programme on air: `due()` is the frame count it should have been
  // sent by now, `next` the frame to send next (both count on past the programme's end).
  function loopCursor(joinedAt, next) {
    const { frames, frameSeconds } = programmes.loop;
    return {
      frames,
      next,
      due: () => burstFrames + Math.floor((Date.now() - joinedAt) / 1000 / frameSeconds),
    };
  }

  // The counter runs on the station's clock, the same for every listener.
  function counterCursor(burst) {
    const { frames, frameSeconds } = programmes.counter;
    const due = () => Math.floor((Date.now() - stats.counterStartedAt) / 1000 / frameSeconds);
    return { frames, next: due() - (burst ? burstFrames : 0), due };
  }

  function serveStream(req, res) {
    const mode = stats.modes.stream;
    const fallback = new URL(req.url, 'http://station').searchParams.get('type') === 'http';
    stats.streamRequested(fallback);
    if (mode === 'hang') return;
    if (mode === 'primary-down' && !fallback) return sendText(res, 404, 'Source not found');
    if (mode in LATE_ANSWER_MS) {
      if (mode === 'late-once') stats.modes.stream = 'ok';
      const timer = setTimeout(() => serveAudio(res, 'ok'), LATE_ANSWER_MS[mode]);
      res.on('close', () => clearTimeout(timer));
      return;
    }
    if (mode === 'down' || mode === '404') return sendText(res, 404, 'Source not found');
    if (mode === 'html')
      return sendHtml(res, '<!doctype html><title>Maintenance</title><p>Back soon');
    serveAudio(res, mode);
  }

  function serveAudio(res, mode) {
    if (res.destroyed) return;
    res.writeHead(200, {
      ...(mode === 'nocors' ? {} : CORS_HEADERS),
      'Content-Type': 'audio/mpeg',
      'Cache-Control': 'no-cache, no-store',
      'icy-name': 'Velmirana FM',
      'icy-br': '128',
    });
    stats.streamOpened();

    const startedAt = Date.now();
    let onAir = null;
    let cursor = null;
    let waitingForDrain = false;
    const pump = () => {
      if (stats.modes.stream === 'down') {
        // The source is gone: the listener's connection drops.
        res.destroy();
        return;
      }
      // A flapping server: every answer, also one open before, ends 2 s after it began.
      if (stats.modes.stream === 'cut' && Date.now() - startedAt >= CUT_AFTER_MS) {
        res.end();
        return;
      }
      // The burst comes on connecting; a listener already connected when the programme changes
      // goes on from the new one's live position.
      if (stats.modes.programme !== onAir) {
        const connecting = onAir === null;
        onAir = stats.modes.programme;
        cursor =
          onAir === 'counter'
            ? counterCursor(connecting)
            : loopCursor(Date.now(), connecting ? 0 : burstFrames);
      }
      const due = cursor.due();
      // A listener that stopped reading is not flooded: it rejoins at the live position.
      cursor.next = Math.max(cursor.next, due - burstFrames);
      const { frames } = cursor;
      while (cursor.next < due && !waitingForDrain) {
        const index = ((cursor.next % frames.length) + frames.length) % frames.length;
        waitingForDrain = !res.write(frames[index]);
        cursor.next += 1;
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
  }

  return serveStream;
}
