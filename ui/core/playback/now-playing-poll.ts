import {
  keepUnchanged,
  readNowPlayingResponse,
  type HistoryEntry,
  type NowPlayingInfo,
} from '../station/now-playing';
import { nowPlayingAddress, nowPlayingInterval } from './playback-config';
import { type Aired, airedAt, recordAired } from '../time-shift/aired-titles';
import { shallow } from 'zustand/shallow';

export interface NowPlayingSlice {
  nowPlaying: NowPlayingInfo | null;
  history: HistoryEntry[];
  fetchNowPlaying(): Promise<void>;
}

/** Where the listener is in the kept part of the stream, when behind live. */
export interface HeardTime {
  /** When what is heard went out live; null at live or with nothing kept. */
  heardAt(): number | null;
  /** The oldest moment the kept window still holds. */
  keptFrom(): number | null;
}

/**
 * The station's current song and its history, asked for at once and then at the interval. Behind
 * live, `nowPlaying` is the song that was on air at the moment heard, from the songs seen since.
 */
export function createNowPlayingSlice(
  set: (changes: Partial<Pick<NowPlayingSlice, 'nowPlaying' | 'history'>>) => void,
  get: () => NowPlayingSlice,
  heard: HeardTime,
): {
  slice: NowPlayingSlice;
  startPolling(): void;
  stopPolling(): void;
  /** What is heard moved: the song shown follows it. */
  showHeard(): void;
} {
  let pollTimer: ReturnType<typeof setInterval> | undefined;
  let aired: Aired<NowPlayingInfo>[] = [];
  let liveSong: NowPlayingInfo | null = null;

  const heardSong = (): NowPlayingInfo | null => {
    const at = heard.heardAt();
    return at === null ? liveSong : (airedAt(aired, at) ?? liveSong);
  };

  const showHeard = () => {
    const song = heardSong();
    if (song !== get().nowPlaying) set({ nowPlaying: song });
  };

  const slice: NowPlayingSlice = {
    nowPlaying: null,
    history: [],

    fetchNowPlaying: async () => {
      try {
        const response = await fetch(nowPlayingAddress());
        if (!response.ok) return;
        const { history } = get();
        const next = keepUnchanged(
          { nowPlaying: liveSong, history },
          readNowPlayingResponse(await response.json()),
        );
        liveSong = next.nowPlaying;
        if (liveSong) {
          const now = Date.now();
          aired = recordAired(aired, liveSong, now, heard.keptFrom() ?? now, shallow);
        }
        // One change for both, so the views redraw once.
        const song = heardSong();
        const changes: Partial<Pick<NowPlayingSlice, 'nowPlaying' | 'history'>> = {};
        if (next.history !== history) changes.history = next.history;
        if (song !== get().nowPlaying) changes.nowPlaying = song;
        if (Object.keys(changes).length > 0) set(changes);
      } catch (error) {
        console.warn('Now playing fetch failed:', error);
      }
    },
  };

  return {
    slice,
    showHeard,

    startPolling: () => {
      void get().fetchNowPlaying();
      pollTimer = setInterval(() => void get().fetchNowPlaying(), nowPlayingInterval());
    },

    stopPolling: () => {
      clearInterval(pollTimer);
      pollTimer = undefined;
    },
  };
}
