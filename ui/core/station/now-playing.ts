import * as v from 'valibot';
import { shallow } from 'zustand/shallow';
import { count, flag, imageLink, list, readDocument, section, text } from './schema-fields';
import { appName } from './station';

const historyLength = 20;

function timeOfDay(unixSeconds: number): string {
  const playedAt = new Date(unixSeconds * 1000);
  return unixSeconds && !Number.isNaN(playedAt.getTime()) ? playedAt.toLocaleTimeString() : '';
}

const song = section({ title: text(), artist: text(), album: text(), art: imageLink() });

/**
 * The parts of the station's now-playing answer (AzuraCast) that the player shows, read into the
 * player's records: the song on air and the plays before it.
 */
const nowPlayingResponse = v.pipe(
  section({
    station: section({ name: text() }),
    listeners: section({ current: count() }),
    live: section({ is_live: flag() }),
    now_playing: section({ song }),
    song_history: list(section({ played_at: count(), song }), historyLength),
  }),
  v.transform((response) => ({
    nowPlaying: {
      title: response.now_playing.song.title || appName,
      artist: response.now_playing.song.artist || 'Live Broadcast',
      album: response.now_playing.song.album,
      artUrl: response.now_playing.song.art,
      isLive: response.live.is_live,
      listeners: response.listeners.current || 0,
      stationName: response.station.name || appName,
    },
    history: response.song_history.map((item) => ({
      /** Local time of day of the play, empty when the service gives none. */
      playedAt: timeOfDay(item.played_at),
      title: item.song.title || 'Unknown',
      artist: item.song.artist || 'Unknown',
      artUrl: item.song.art || '',
    })),
  })),
);

type NowPlayingAnswer = v.InferOutput<typeof nowPlayingResponse>;
export type NowPlayingInfo = NowPlayingAnswer['nowPlaying'];
export type HistoryEntry = NowPlayingAnswer['history'][number];

/**
 * The record and history in the service's answer; a field of the wrong type counts as missing.
 * Throws when the answer is not an object at all (caught and logged by the poll).
 */
export function readNowPlayingResponse(body: unknown): NowPlayingAnswer {
  const answer = readDocument(nowPlayingResponse, body);
  if (!answer) throw new TypeError('the now-playing answer is not an object');
  return answer;
}

export interface NowPlayingRecords {
  nowPlaying: NowPlayingInfo | null;
  history: HistoryEntry[];
}

/**
 * `next` with every record that equals one already `held` replaced by the held one. The station
 * is asked every few seconds and mostly answers what it answered before; fresh but equal objects
 * would redraw the views, renew the media session and resend the state to the mini window each
 * time.
 */
export function keepUnchanged(held: NowPlayingRecords, next: NowPlayingRecords): NowPlayingRecords {
  const nowPlaying = shallow(held.nowPlaying, next.nowPlaying) ? held.nowPlaying : next.nowPlaying;
  const entries = next.history.map(
    (entry) => held.history.find((heldEntry) => shallow(heldEntry, entry)) ?? entry,
  );
  const history = shallow(held.history, entries) ? held.history : entries;
  return { nowPlaying, history };
}
