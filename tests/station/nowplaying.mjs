// The station's now-playing document, shaped like AzuraCast's. The programme moves on by itself
// every SONG_SECONDS (and on request), and every play gets its own number in its title so that
// a test can tell any two history entries apart.
import { artDataUri } from './art.mjs';

export const SONG_SECONDS = 20;
export const HISTORY_LENGTH = 25;
// Plays are numbered from here so that even the first song has a full history behind it.
const FIRST_PLAY = 400;

const CATALOGUE = [
  {
    kind: 'talk',
    title: 'On Patience',
    artist: 'Ven. Ariyadhamma Thero',
    album: 'Evening Dhamma Talks',
    genre: 'Dhamma Talk',
    playlist: 'Evening Dhamma',
    duration: 1800,
  },
  {
    kind: 'chant',
    title: 'Karaniya Metta Sutta',
    artist: 'Maha Sangha',
    album: '',
    genre: 'Pirith',
    playlist: 'Pirith',
    duration: 420,
  },
  {
    kind: 'meditation',
    title: 'Guided Breathing Meditation',
    artist: 'Ven. Sumedha Thero',
    album: 'Quiet Mornings',
    genre: 'Meditation',
    playlist: 'Meditation',
    duration: 900,
  },
  {
    kind: 'chant',
    title: 'Ratana Sutta',
    artist: 'Maha Sangha',
    album: 'Pirith Chanting',
    genre: 'Pirith',
    playlist: 'Pirith',
    duration: 412,
  },
  // The station sometimes leaves the artist out; the player shows its own fallback then.
  {
    kind: 'bell',
    title: 'Temple Bell Interlude',
    artist: '',
    album: '',
    genre: 'Interlude',
    playlist: 'Interludes',
    duration: 60,
  },
  {
    kind: 'talk',
    title: 'The Four Noble Truths',
    artist: 'Ven. Nandaka Thero',
    album: 'Foundations',
    genre: 'Dhamma Talk',
    playlist: 'Evening Dhamma',
    duration: 2400,
  },
  {
    kind: 'chant',
    title: 'Mangala Sutta',
    artist: 'Maha Sangha',
    album: 'Pirith Chanting',
    genre: 'Pirith',
    playlist: 'Pirith',
    duration: 380,
  },
];

export function createProgramme(now = Date.now()) {
  // `texts`: plays whose title, artist or cover the tests chose, by play number.
  return { startedAt: now, advanced: 0, texts: new Map() };
}

/**
 * The next song goes on air now. With `texts` ({ title, artist, art }) in place of its own, it
 * stays on air for a whole SONG_SECONDS, so that a player polling less often still sees it.
 */
export function advanceSong(programme, texts = null, now = Date.now()) {
  if (!texts) {
    programme.advanced += 1;
    return;
  }
  const play = currentPlayNumber(programme, now) + 1;
  programme.startedAt = now;
  programme.advanced = play - FIRST_PLAY;
  programme.texts.set(play, texts);
}

export function currentPlayNumber(programme, now = Date.now()) {
  return (
    FIRST_PLAY +
    programme.advanced +
    Math.floor((now - programme.startedAt) / (SONG_SECONDS * 1000))
  );
}

/** The song of one play, as the now-playing document names it. */
export function songOfPlay(play, programme) {
  const item = CATALOGUE[play % CATALOGUE.length];
  const chosen = programme?.texts?.get(play) ?? {};
  const title = chosen.title ?? `${item.title} — broadcast ${play}`;
  // Every third play has no cover, so lists show both the picture and the placeholder.
  const art = chosen.art ?? (play % 3 === 0 ? '' : artDataUri(String(play), (play * 47) % 360));
  const artist = chosen.artist ?? item.artist;
  return {
    id: `velmirana-play-${play}`,
    art,
    custom_fields: [],
    text: artist ? `${artist} - ${title}` : title,
    artist,
    title,
    album: item.album,
    genre: item.genre,
    isrc: '',
    lyrics: '',
  };
}

export function nowPlayingDocument(programme, origin, now = Date.now()) {
  const play = currentPlayNumber(programme, now);
  const nowSeconds = Math.floor(now / 1000);
  const elapsed = Math.floor(((now - programme.startedAt) / 1000) % SONG_SECONDS);
  const current = CATALOGUE[play % CATALOGUE.length];
  const next = CATALOGUE[(play + 1) % CATALOGUE.length];
  const startedAt = nowSeconds - elapsed;
  const listeners = {
    total: 30 + (play % 12),
    unique: 27 + (play % 12),
    current: 30 + (play % 12),
  };

  let playedAt = startedAt;
  const history = [];
  for (let back = 1; back <= HISTORY_LENGTH; back++) {
    const earlier = CATALOGUE[(play - back) % CATALOGUE.length];
    playedAt -= earlier.duration;
    history.push({
      ...playEntry(play - back, earlier, playedAt, programme),
      duration: earlier.duration,
    });
  }

  return {
    station: stationBlock(origin, listeners),
    listeners,
    live: { is_live: false, streamer_name: '', broadcast_start: null, art: null },
    now_playing: {
      ...playEntry(play, current, startedAt, programme),
      duration: current.duration,
      elapsed,
      remaining: current.duration - elapsed,
    },
    playing_next: {
      cued_at: startedAt + current.duration - 60,
      played_at: startedAt + current.duration,
      duration: next.duration,
      playlist: next.playlist,
      playlist_chain: null,
      playlist_source: 'playlists',
      is_request: false,
      song: songOfPlay(play + 1, programme),
    },
    song_history: history,
    is_online: true,
    cache: 'hit',
  };
}

function playEntry(play, item, playedAt, programme) {
  return {
    sh_id: 90000 + play,
    played_at: playedAt,
    playlist: item.playlist,
    playlist_chain: null,
    playlist_source: 'playlists',
    streamer: '',
    is_request: false,
    song: songOfPlay(play, programme),
  };
}

function stationBlock(origin, listeners) {
  const listenUrl = `${origin}/listen/velmirana-fm/radio.mp3`;
  return {
    id: 1,
    name: 'Velmirana FM',
    shortcode: 'velmirana-fm',
    description: 'Dhamma talks, pirith chanting and meditation, 24/7.',
    frontend: 'icecast',
    backend: 'liquidsoap',
    timezone: 'Asia/Colombo',
    listen_url: listenUrl,
    url: origin,
    public_player_url: `${origin}/public/velmirana-fm`,
    playlist_pls_url: `${origin}/public/velmirana-fm/playlist.pls`,
    playlist_m3u_url: `${origin}/public/velmirana-fm/playlist.m3u`,
    is_public: true,
    requests_enabled: false,
    mounts: [
      {
        id: 1,
        name: '/radio.mp3',
        url: listenUrl,
        bitrate: 128,
        format: 'mp3',
        listeners,
        path: '/radio.mp3',
        is_default: true,
      },
    ],
    remotes: [],
    hls_enabled: false,
    hls_is_default: false,
    hls_url: null,
    hls_listeners: 0,
  };
}
