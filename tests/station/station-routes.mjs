// The station's own origin: streaming and API server and website host in one.
import { REFERRAL_BADGE_SVG } from './art.mjs';
import {
  configDocument,
  invalidConfigDocument,
  promotionsDocument,
  promotionsWithoutAds,
  updateAnswer,
} from './documents.mjs';
import { historyPage, schedulePage } from './embed-pages.mjs';
import { SERVICE_WORKER_PATH, SERVICE_WORKER_SCRIPT } from './frame-pages.mjs';
import { hostileEmbedPage, sendEndlessJson, sendLargeJson } from './hostile.mjs';
import {
  readJsonBody,
  send,
  sendHtml,
  sendJson,
  sendNotJson,
  sendPreflight,
  sendServerError,
  sendText,
} from './http-util.mjs';
import { currentPlayNumber, nowPlayingDocument, songOfPlay } from './nowplaying.mjs';

const SLOW_NOWPLAYING_MS = 10_000;
const STREAM_PATHS = new Set(['/proxy/velmirana-fm/stream', '/listen/velmirana-fm/radio.mp3']);

export function createStationRoutes({ station, serveStream, origin }) {
  const get = {
    '/api/nowplaying/velmirana-fm': (req, res) => {
      station.countNowPlaying();
      const answer = () => sendJson(res, nowPlayingDocument(station.programme, origin));
      const byMode = {
        ok: answer,
        slow: () => setTimeout(answer, SLOW_NOWPLAYING_MS),
        404: () =>
          sendJson(
            res,
            { code: 404, type: 'NotFoundException', message: 'Station not found.' },
            404,
          ),
        notjson: () => sendNotJson(res),
      };
      byMode[station.modes.nowplaying]();
    },
    '/desktop/config.json': (req, res) => {
      if (station.modes.config === 'large') return sendLargeJson(res);
      if (station.modes.config === 'endless') return sendEndlessJson(res);
      answerByMode(res, station.modes.config, {
        valid: () => configDocument(),
        invalid: () => invalidConfigDocument(),
      });
    },
    '/promotion/ads.json': (req, res) => {
      // A server that takes the request and never answers.
      if (station.modes.ads === 'hang') return;
      answerByMode(res, station.modes.ads, {
        all: () => promotionsDocument({ active: true }),
        none: () => promotionsDocument({ active: false }),
        noads: () => promotionsWithoutAds(),
      });
    },
    '/api/update.php': (req, res, url) => {
      station.recordUpdateQuery(url.search.replace(/^\?/, ''));
      const mode = station.modes.update;
      answerByMode(res, mode, {
        available: () => updateAnswer(mode, url.searchParams),
        nochangelog: () => updateAnswer(mode, url.searchParams),
        none: () => updateAnswer(mode, url.searchParams),
      });
    },
    '/public/velmirana-fm/schedule/embed': (req, res, url) =>
      sendHtml(
        res,
        embedPage(url, () => schedulePage()),
      ),
    '/public/velmirana-fm/history': (req, res, url) =>
      sendHtml(
        res,
        embedPage(url, () => historyPage(nowPlayingDocument(station.programme, origin))),
      ),
    [SERVICE_WORKER_PATH]: (req, res) => send(res, 200, 'text/javascript', SERVICE_WORKER_SCRIPT),
    // The test build's web-font host: the fonts are bundled, so the stylesheet is empty. It can
    // also take the request and never answer, as a service behind a failing network does.
    '/css2': (req, res) => {
      if (station.modes.fonts === 'hang') return;
      send(res, 200, 'text/css; charset=utf-8', '');
    },
    '/referral/badge.svg': (req, res) => send(res, 200, 'image/svg+xml', REFERRAL_BADGE_SVG),
    '/referral': (req, res) =>
      sendHtml(res, simplePage('Hosting referral', 'The station is hosted here.')),
    '/': (req, res) =>
      sendHtml(res, simplePage('Velmirana FM', 'The Voice of Stillness — local test station.')),
    '/__stats': (req, res) => {
      const play = currentPlayNumber(station.programme);
      const { title, artist } = songOfPlay(play, station.programme);
      sendJson(res, { ...station.snapshot(), currentSong: { play, title, artist } });
    },
  };

  const post = {
    '/__control': async (req, res) => {
      station.control(await readJsonBody(req));
      sendJson(res, { modes: station.modes });
    },
    '/__documents': async (req, res) => {
      station.setDocuments(await readJsonBody(req));
      sendJson(res, { documents: 'set' });
    },
    '/__reset': (req, res) => {
      station.reset();
      sendJson(res, { modes: station.modes });
    },
    '/__report': async (req, res) => {
      station.recordReport(await readJsonBody(req));
      sendJson(res, { recorded: true });
    },
  };

  const embedPage = (url, normalPage) =>
    station.modes.embed === 'ok'
      ? normalPage()
      : hostileEmbedPage(station.modes.embed, { nested: url.searchParams.has('nested') });

  return async function handleStationRequest(req, res) {
    const url = new URL(req.url, origin);
    if (!url.pathname.startsWith('/__')) station.recordRequest('station', req);
    if (req.method === 'OPTIONS') return sendPreflight(res);
    if (req.method === 'GET' && STREAM_PATHS.has(url.pathname)) return serveStream(req, res);
    const document = req.method === 'GET' ? station.documentFor(url.pathname) : undefined;
    if (document !== undefined) return sendJson(res, document);
    if (req.method === 'GET' && url.pathname === '/desktop/config.json') {
      // A host that accepts the connection and never answers.
      if (station.modes.config === 'hang') return undefined;
    }
    const handler = (req.method === 'POST' ? post : get)[url.pathname];
    if (!handler) return sendText(res, 404, 'not found');
    try {
      await handler(req, res, url);
    } catch (error) {
      sendJson(res, { error: error.message }, 400);
    }
  };
}

/** Answers a JSON document by mode, with the two failure modes that every document shares. */
function answerByMode(res, mode, documents) {
  if (mode === 'notjson') return sendNotJson(res);
  if (mode === 'fail') return sendServerError(res);
  sendJson(res, documents[mode]());
}

function simplePage(title, text) {
  return `<!doctype html><html lang="en"><meta charset="utf-8"><title>${title}</title><h1>${title}</h1><p>${text}</p></html>`;
}
