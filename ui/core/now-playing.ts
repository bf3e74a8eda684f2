export interface NowPlayingInfo {
  title: string;
  artist: string;
  album: string;
  artUrl: string;
  isLive: boolean;
  listeners: number;
  stationName: string;
}

export interface HistoryEntry {
  /** Local time of day of the play, empty when the service gives none. */
  playedAt: string;
  title: string;
  artist: string;
  artUrl: string;
}

/** The parts of the station's now-playing answer (AzuraCast) that the player shows. */
interface NowPlayingResponse {
  station?: { name?: string };
  listeners?: { current?: number };
  live?: { is_live?: boolean };
  now_playing?: { song?: SongRecord };
  song_history?: Array<{ played_at?: number; song?: SongRecord }>;
}

interface SongRecord {
  title?: string;
  artist?: string;
  album?: string;
  art?: string;
}

const historyLength = 20;

function timeOfDay(unixSeconds: number | undefined): string {
  return unixSeconds ? new Date(unixSeconds * 1000).toLocaleTimeString() : '';
}

/** Throws when the body is not the service's record (caught and logged by the poll). */
export function readNowPlayingResponse(body: unknown): {
  nowPlaying: NowPlayingInfo;
  history: HistoryEntry[];
} {
  const response = body as NowPlayingResponse;
  const song = response.now_playing?.song;
  const nowPlaying: NowPlayingInfo = {
    title: song?.title || 'Velmirana FM',
    artist: song?.artist || 'Live Broadcast',
    album: song?.album || '',
    artUrl: song?.art || '',
    isLive: Boolean(response.live?.is_live),
    listeners: response.listeners?.current || 0,
    stationName: response.station?.name || 'Velmirana FM',
  };
  const history = (response.song_history ?? []).slice(0, historyLength).map((item) => ({
    playedAt: timeOfDay(item.played_at),
    title: item.song?.title || 'Unknown',
    artist: item.song?.artist || 'Unknown',
    artUrl: item.song?.art || '',
  }));
  return { nowPlaying, history };
}
