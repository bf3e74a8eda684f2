// What a test can set (modes) and read back (counters) on the station server.
import { COUNTER_SECONDS } from './counter-programme.mjs';
import { ADS_MODES, CONFIG_MODES, UPDATE_MODES } from './documents.mjs';
import { EMBED_MODES } from './hostile.mjs';
import { advanceSong, createProgramme } from './nowplaying.mjs';

const MODES = {
  nowplaying: ['ok', '404', 'slow', 'notjson'],
  stream: [
    'ok',
    'cut',
    'down',
    'primary-down',
    'nocors',
    'slow',
    'late-once',
    'html',
    '404',
    'hang',
  ],
  config: [...CONFIG_MODES, 'hang'],
  ads: ADS_MODES,
  update: UPDATE_MODES,
  embed: EMBED_MODES,
  fonts: ['ok', 'hang'],
  programme: ['loop', 'counter'],
};
const DEFAULT_MODES = {
  nowplaying: 'ok',
  stream: 'ok',
  config: 'valid',
  ads: 'all',
  update: 'none',
  embed: 'ok',
  fonts: 'ok',
  programme: 'loop',
};
const RECENT_REQUESTS = 50;

export function createStationState() {
  const state = {
    modes: { ...DEFAULT_MODES },
    programme: createProgramme(),
    counters: freshCounters(),
    // When the counter programme went on air, in ms since the epoch; null while the loop plays.
    counterStartedAt: null,
    // Bodies served in place of the generated documents, by path.
    documents: {},
  };

  return {
    get modes() {
      return state.modes;
    },
    get programme() {
      return state.programme;
    },
    get counterStartedAt() {
      return state.counterStartedAt;
    },

    /** The body set for `path` with `setDocuments`, or undefined. */
    documentFor(path) {
      return Object.hasOwn(state.documents, path) ? state.documents[path] : undefined;
    },
    /** Serves each given body (any JSON value) at its path until the next reset. */
    setDocuments(documents) {
      if (typeof documents !== 'object' || documents === null)
        throw new Error('documents: expected an object of paths and bodies');
      Object.assign(state.documents, documents);
    },

    /** Applies a control object; throws with a readable message on an unknown key or value. */
    control(changes) {
      for (const [key, value] of Object.entries(changes)) {
        if (key === 'song') {
          advanceSong(state.programme, songTexts(value));
          continue;
        }
        if (!MODES[key])
          throw new Error(
            `unknown control "${key}"; known: ${Object.keys(MODES).join(', ')}, song`,
          );
        if (!MODES[key].includes(value)) {
          throw new Error(
            `${key}: expected one of ${MODES[key].join(', ')}, got ${JSON.stringify(value)}`,
          );
        }
        // Setting the counter again while it plays leaves its clock running.
        if (key === 'programme' && value !== state.modes.programme)
          state.counterStartedAt = value === 'counter' ? Date.now() : null;
        state.modes[key] = value;
      }
    },

    /** Back to the start: default modes, a fresh programme clock, zero counters (open streams stay counted). */
    reset() {
      state.modes = { ...DEFAULT_MODES };
      state.documents = {};
      state.programme = createProgramme();
      state.counterStartedAt = null;
      state.counters = { ...freshCounters(), streamsOpen: state.counters.streamsOpen };
    },

    recordRequest(origin, req) {
      const list = state.counters.recentRequests;
      list.push({ at: new Date().toISOString(), origin, method: req.method, url: req.url });
      if (list.length > RECENT_REQUESTS) list.shift();
      if (origin === 'foreign') state.counters.foreignRequests += 1;
    },
    countNowPlaying() {
      state.counters.nowPlayingRequests += 1;
    },
    recordUpdateQuery(query) {
      state.counters.updateQueries.push(query);
    },
    recordReport(report) {
      state.counters.embedReports.push({ at: new Date().toISOString(), ...report });
    },
    streamOpened() {
      state.counters.streamsOpen += 1;
      state.counters.streamsTotal += 1;
      const times = state.counters.streamOpenTimes;
      times.push(Date.now());
      if (times.length > RECENT_REQUESTS) times.shift();
    },
    /** Every request for the stream, answered or not: which address it asked for. */
    streamRequested(fallback) {
      const requests = state.counters.streamRequests;
      requests.push({ at: Date.now(), address: fallback ? 'fallback' : 'primary' });
      if (requests.length > RECENT_REQUESTS) requests.shift();
    },
    streamClosed() {
      state.counters.streamsOpen -= 1;
    },

    snapshot() {
      return { modes: state.modes, ...state.counters, liveSecond: liveSecond() };
    },
  };

  /** The second of the counter programme on air now, or null while the loop plays. */
  function liveSecond() {
    if (state.counterStartedAt === null) return null;
    return Math.floor((Date.now() - state.counterStartedAt) / 1000) % COUNTER_SECONDS;
  }
}

/** null for "advance", or the texts of the song to put on air: { title, artist, art }, each a string. */
function songTexts(value) {
  if (value === 'advance') return null;
  const valid =
    typeof value === 'object' &&
    value !== null &&
    Object.entries(value).every(
      ([key, text]) => ['title', 'artist', 'art'].includes(key) && typeof text === 'string',
    );
  if (!valid) {
    throw new Error(
      `song: expected "advance" or { title, artist, art } texts, got ${JSON.stringify(value)}`,
    );
  }
  return value;
}

function freshCounters() {
  return {
    streamsOpen: 0,
    streamsTotal: 0,
    /** When each of the last stream answers began, in ms since the epoch. */
    streamOpenTimes: [],
    /** The last stream requests: { at, address: "primary" | "fallback" }. */
    streamRequests: [],
    nowPlayingRequests: 0,
    updateQueries: [],
    embedReports: [],
    foreignRequests: 0,
    recentRequests: [],
  };
}
