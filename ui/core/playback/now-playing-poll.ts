import {
  keepUnchanged,
  readNowPlayingResponse,
  type HistoryEntry,
  type NowPlayingInfo,
} from '../station/now-playing';
import { nowPlayingAddress, nowPlayingInterval } from './playback-config';

export interface NowPlayingSlice {
  nowPlaying: NowPlayingInfo | null;
  history: HistoryEntry[];
  fetchNowPlaying(): Promise<void>;
}

/** The station's current song and its history, asked for at once and then at the interval. */
export function createNowPlayingSlice(
  set: (changes: Pick<NowPlayingSlice, 'nowPlaying' | 'history'>) => void,
  get: () => NowPlayingSlice,
): { slice: NowPlayingSlice; startPolling(): void; stopPolling(): void } {
  let pollTimer: ReturnType<typeof setInterval> | undefined;

  const slice: NowPlayingSlice = {
    nowPlaying: null,
    history: [],

    fetchNowPlaying: async () => {
      try {
        const response = await fetch(nowPlayingAddress());
        if (!response.ok) return;
        const { nowPlaying, history } = get();
        const next = keepUnchanged(
          { nowPlaying, history },
          readNowPlayingResponse(await response.json()),
        );
        if (next.nowPlaying !== nowPlaying || next.history !== history) set(next);
      } catch (error) {
        console.warn('Now playing fetch failed:', error);
      }
    },
  };

  return {
    slice,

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
