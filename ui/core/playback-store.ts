import { create } from 'zustand';
import { buildAudioGraph } from './audio-graph';
import { isMiniWindow } from './is-mini-window';
import { readStoredText, writeStoredText } from './local-storage';
import { readNowPlayingResponse, type HistoryEntry, type NowPlayingInfo } from './now-playing';
import { nowPlayingAddress, nowPlayingInterval, streamAddress } from './playback-config';
import { startSpectrumBroadcast } from './spectrum-broadcast';
import { defaultVolume, parseStoredVolume, volumeStorageKey } from './stored-volume';
import { fillSyntheticSpectrum } from './synthetic-spectrum';

export type { HistoryEntry, NowPlayingInfo };

export interface SleepTimerState {
  active: boolean;
  /** Milliseconds since the epoch. */
  endTime: number | null;
  remainingSeconds: number;
}

export type SpectrumBuffer = Uint8Array<ArrayBuffer>;

export interface PlaybackState {
  isPlaying: boolean;
  isLoading: boolean;
  isBuffering: boolean;
  /** 0 to 1; kept while muted. */
  volume: number;
  isMuted: boolean;
  error: string | null;
  nowPlaying: NowPlayingInfo | null;
  history: HistoryEntry[];
  sleepTimer: SleepTimerState;
  dndMode: boolean;
  audioElement: HTMLAudioElement | null;
  audioContext: AudioContext | null;
  analyser: AnalyserNode | null;
  /** 128 bytes, low frequencies first; filled in place, so reading it redraws nothing. */
  frequencyData: SpectrumBuffer | null;

  initAudio(): void;
  play(): void;
  pause(): void;
  togglePlay(): void;
  setVolume(v: number): void;
  toggleMute(): void;
  fetchNowPlaying(): Promise<void>;
  setSleepTimer(minutes: number): void;
  cancelSleepTimer(): void;
  updateSleepTimer(): void;
  toggleDnd(): void;
  getFrequencyData(): SpectrumBuffer | null;
  cleanup(): void;
}

export const streamFailedMessage = 'Stream connection failed. Please try again.';
export const playRefusedMessage = 'Could not play stream. Check your connection.';

const spectrumBins = 128;
/** The element needs a moment after its creation before a play request. */
const playRetryDelayMs = 150;
const sleepTickMs = 1000;

const inactiveSleepTimer: SleepTimerState = { active: false, endTime: null, remainingSeconds: 0 };

export const usePlaybackStore = create<PlaybackState>()((set, get, store) => {
  let pollTimer: ReturnType<typeof setInterval> | undefined;
  let sleepTick: ReturnType<typeof setInterval> | undefined;

  const stopSleepTick = () => {
    clearInterval(sleepTick);
    sleepTick = undefined;
  };

  const silence = (audio: HTMLAudioElement) => {
    audio.pause();
    // An empty source drops the connection to the live stream.
    audio.src = '';
  };

  const attachElementEvents = (audio: HTMLAudioElement) => {
    audio.addEventListener('playing', () =>
      set({ isPlaying: true, isLoading: false, isBuffering: false, error: null }),
    );
    audio.addEventListener('pause', () => set({ isPlaying: false }));
    audio.addEventListener('waiting', () => set({ isBuffering: true }));
    audio.addEventListener('canplay', () => set({ isBuffering: false }));
    audio.addEventListener('error', () =>
      set({ isPlaying: false, isLoading: false, error: streamFailedMessage }),
    );
  };

  const connectAudioGraph = (audio: HTMLAudioElement) => {
    try {
      const { context, analyser } = buildAudioGraph(audio);
      set({
        audioContext: context,
        analyser,
        frequencyData: new Uint8Array(analyser.frequencyBinCount),
      });
    } catch (error) {
      console.warn('Web Audio API unavailable, using fallback animation:', error);
      set({ frequencyData: new Uint8Array(spectrumBins) });
    }
  };

  return {
    isPlaying: false,
    isLoading: false,
    isBuffering: false,
    volume: defaultVolume,
    isMuted: false,
    error: null,
    nowPlaying: null,
    history: [],
    sleepTimer: inactiveSleepTimer,
    dndMode: false,
    audioElement: null,
    audioContext: null,
    analyser: null,
    frequencyData: null,

    initAudio: () => {
      if (isMiniWindow() || get().audioElement) return;
      const audio = new Audio();
      audio.preload = 'none';
      audio.crossOrigin = 'anonymous';
      attachElementEvents(audio);
      audio.volume = parseStoredVolume(readStoredText(volumeStorageKey));
      set({ audioElement: audio, volume: audio.volume });

      void get().fetchNowPlaying();
      pollTimer = setInterval(() => void get().fetchNowPlaying(), nowPlayingInterval());
      // Frames are read only while the stream plays: the mini player draws its idle line otherwise.
      const restartBroadcast = startSpectrumBroadcast(() =>
        get().isPlaying ? get().getFrequencyData() : null,
      );
      store.subscribe((state, previous) => {
        if (state.isPlaying && !previous.isPlaying) restartBroadcast();
      });
    },

    play: () => {
      if (isMiniWindow()) return;
      const audio = get().audioElement;
      if (!audio) {
        get().initAudio();
        setTimeout(() => get().play(), playRetryDelayMs);
        return;
      }
      if (!get().audioContext) connectAudioGraph(audio);
      const context = get().audioContext;
      if (context?.state === 'suspended') context.resume().catch(() => undefined);

      const address = streamAddress();
      console.info('[Radio] Playing stream:', address);
      set({ isLoading: true, error: null });
      // A fresh address for every request, so no cached part of the live stream is replayed.
      audio.src = `${address}?ts=${Date.now()}`;
      audio.load();
      audio.play().catch((reason: unknown) => {
        console.error('Play error:', reason);
        set({ isLoading: false, error: playRefusedMessage });
      });
    },

    pause: () => {
      if (isMiniWindow()) return;
      const audio = get().audioElement;
      if (audio) silence(audio);
      set({ isPlaying: false, isLoading: false });
    },

    togglePlay: () => {
      if (isMiniWindow()) {
        // The main window owns the audio; the mini player only asks it to toggle.
        void window.electronAPI?.sendRadioCommand?.('togglePlay');
        return;
      }
      if (get().isPlaying) get().pause();
      else get().play();
    },

    setVolume: (v) => {
      if (isMiniWindow()) return;
      const volume = Math.min(1, Math.max(0, v));
      const audio = get().audioElement;
      if (audio) audio.volume = volume;
      writeStoredText(volumeStorageKey, String(volume));
      set({ volume, isMuted: volume === 0 });
    },

    toggleMute: () => {
      if (isMiniWindow()) return;
      const { audioElement: audio, isMuted, volume } = get();
      if (!audio) return;
      if (isMuted) {
        audio.volume = volume || defaultVolume;
        set({ isMuted: false });
      } else {
        audio.volume = 0;
        set({ isMuted: true });
      }
    },

    fetchNowPlaying: async () => {
      try {
        const response = await fetch(nowPlayingAddress());
        if (!response.ok) return;
        set(readNowPlayingResponse(await response.json()));
      } catch (error) {
        console.warn('Now playing fetch failed:', error);
      }
    },

    setSleepTimer: (minutes) => {
      stopSleepTick();
      const seconds = minutes * 60;
      set({
        sleepTimer: {
          active: true,
          endTime: Date.now() + seconds * 1000,
          remainingSeconds: seconds,
        },
      });
      sleepTick = setInterval(() => get().updateSleepTimer(), sleepTickMs);
    },

    cancelSleepTimer: () => {
      stopSleepTick();
      set({ sleepTimer: inactiveSleepTimer });
    },

    updateSleepTimer: () => {
      const { sleepTimer } = get();
      if (!sleepTimer.active || sleepTimer.endTime === null) return;
      // Measured against the clock, so a stalled tick does not lengthen the sleep.
      const remaining = Math.max(0, Math.floor((sleepTimer.endTime - Date.now()) / 1000));
      if (remaining === 0) {
        get().pause();
        get().cancelSleepTimer();
        return;
      }
      set({ sleepTimer: { ...sleepTimer, remainingSeconds: remaining } });
    },

    toggleDnd: () => set({ dndMode: !get().dndMode }),

    getFrequencyData: () => {
      const { frequencyData, isPlaying, analyser } = get();
      // The mini window's buffer is filled from the relay; a paused player keeps its last values.
      if (!frequencyData || isMiniWindow() || !isPlaying) return frequencyData;
      if (analyser) analyser.getByteFrequencyData(frequencyData);
      else fillSyntheticSpectrum(frequencyData);
      return frequencyData;
    },

    cleanup: () => {
      if (isMiniWindow()) return;
      clearInterval(pollTimer);
      pollTimer = undefined;
      stopSleepTick();
      const { audioElement, audioContext } = get();
      if (audioElement) silence(audioElement);
      audioContext?.close().catch(() => undefined);
      set({ audioContext: null, analyser: null, frequencyData: null });
    },
  };
});
