import { create } from 'zustand';
import { buildAudioGraph } from './audio-graph';
import { isMiniWindow } from '../host/is-mini-window';
import { readStoredText, writeStoredText } from '../host/local-storage';
import {
  keepUnchanged,
  readNowPlayingResponse,
  type HistoryEntry,
  type NowPlayingInfo,
} from '../station/now-playing';
import {
  fallbackStreamAddress,
  nowPlayingAddress,
  nowPlayingInterval,
  streamAddress,
} from './playback-config';
import { rememberStreamWanted, streamWantedBeforeReload } from './resume-after-reload';
import { attemptAddress, freshStreamAddress, reconnectDelayMs } from './reconnect-schedule';
import { defaultVolume, parseStoredVolume, volumeStorageKey } from './stored-volume';
import { StreamWatch } from './stream-watch';
import { fillSyntheticSpectrum } from './synthetic-spectrum';
import { useUiPreferencesStore } from '../preferences/ui-preferences-store';
import { togglePlayCommand } from '../relay/relay-protocol';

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
  /** The stream dropped while the user wants sound; attempts to bring it back are under way. */
  isReconnecting: boolean;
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
const dndStorageKey = 'velmirana_dnd_mode';

/** How the element asks for the stream: a server without CORS headers needs no mode at all. */
type CrossOriginMode = 'anonymous' | 'none';

const inactiveSleepTimer: SleepTimerState = { active: false, endTime: null, remainingSeconds: 0 };

export const usePlaybackStore = create<PlaybackState>()((set, get) => {
  let pollTimer: ReturnType<typeof setInterval> | undefined;
  let sleepTick: ReturnType<typeof setInterval> | undefined;

  // One play request at a time: events and answers of a superseded request are ignored.
  let request = 0;
  // Where the stream stands: no request, loading one, playing it, or waiting to reconnect.
  let phase: 'idle' | 'loading' | 'playing' | 'waiting' = 'idle';
  // Pressed play and has not paused since, nor did the sleep timer end it.
  let wantsSound = false;
  const setWantsSound = (wanted: boolean) => {
    wantsSound = wanted;
    rememberStreamWanted(wanted);
  };
  let attempt = 0;
  let failuresInARow = 0;
  // The mode that worked for this run, once one has; until then a request that fails in mode
  // "anonymous" is tried once more without one.
  let crossOriginMode: CrossOriginMode = 'anonymous';
  let crossOriginSettled = false;
  let retryingWithoutCors = false;
  const watch = new StreamWatch();

  const stopSleepTick = () => {
    clearInterval(sleepTick);
    sleepTick = undefined;
  };

  const silence = (audio: HTMLAudioElement) => {
    audio.pause();
    // An empty source drops the connection to the live stream.
    audio.src = '';
  };

  const reconnectWanted = () => wantsSound && useUiPreferencesStore.getState().autoReconnect;

  const currentAddress = () => attemptAddress(attempt, streamAddress(), fallbackStreamAddress());
  const nextAttemptAddress = () =>
    freshStreamAddress(
      attemptAddress(attempt + 1, streamAddress(), fallbackStreamAddress()),
      Date.now(),
    );

  const forgetCorsRetry = () => {
    if (!retryingWithoutCors) return;
    retryingWithoutCors = false;
    crossOriginMode = 'anonymous';
  };

  /** Ends request `failed` when it is still the current one; reconnects when that is wanted. */
  const failRequest = (failed: number, message: string) => {
    if (failed !== request || (phase !== 'loading' && phase !== 'playing')) return;
    const neverPlayed = phase === 'loading';
    watch.cancel();
    if (neverPlayed && crossOriginMode === 'anonymous' && !crossOriginSettled) {
      // The server may send no CORS headers, which this mode needs; such a stream still plays
      // straight through the element.
      retryingWithoutCors = true;
      crossOriginMode = 'none';
      startRequest(currentAddress());
      return;
    }
    forgetCorsRetry();
    const audio = get().audioElement;
    phase = reconnectWanted() ? 'waiting' : 'idle';
    set({ isPlaying: false, isLoading: false, isBuffering: false, error: message });
    // Whatever the element still holds of the failed request is let go.
    if (audio) silence(audio);
    if (phase === 'idle') {
      setWantsSound(false);
      set({ isReconnecting: false });
      return;
    }
    failuresInARow += 1;
    set({ isReconnecting: true });
    watch.waitForRetry(reconnectDelayMs(failuresInARow), nextAttemptAddress, () => {
      attempt += 1;
      startRequest(currentAddress());
    });
  };

  const attachElementEvents = (audio: HTMLAudioElement) => {
    const isCurrent = () => get().audioElement === audio;
    audio.addEventListener('playing', () => {
      if (!isCurrent()) return;
      set({ isPlaying: true, isLoading: false, isBuffering: false, error: null });
      if (phase !== 'loading') return;
      phase = 'playing';
      failuresInARow = 0;
      retryingWithoutCors = false;
      crossOriginSettled = true;
      set({ isReconnecting: false });
      const playing = request;
      watch.watchProgress(audio, () => {
        if (reconnectWanted()) failRequest(playing, streamFailedMessage);
      });
    });
    audio.addEventListener('pause', () => isCurrent() && set({ isPlaying: false }));
    audio.addEventListener('waiting', () => isCurrent() && set({ isBuffering: true }));
    audio.addEventListener('canplay', () => isCurrent() && set({ isBuffering: false }));
    audio.addEventListener('error', () => {
      if (!isCurrent()) return;
      if (phase === 'loading' || phase === 'playing') {
        failRequest(request, streamFailedMessage);
        return;
      }
      set({ isPlaying: false, isLoading: false, isBuffering: false, error: streamFailedMessage });
    });
    audio.addEventListener('ended', () => {
      // A live stream ends only when its source went away.
      if (isCurrent() && phase === 'playing' && reconnectWanted())
        failRequest(request, streamFailedMessage);
    });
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

  const createElement = (mode: CrossOriginMode) => {
    const audio = new Audio();
    audio.preload = 'none';
    if (mode === 'anonymous') audio.crossOrigin = 'anonymous';
    attachElementEvents(audio);
    return audio;
  };

  /**
   * The element for the current mode. A stream loaded without CORS gives the audio graph only
   * silence, so in that mode a fresh element plays straight to the output and the visualizers
   * draw the synthetic spectrum; the graph of the other mode is let go.
   */
  const elementForMode = (): HTMLAudioElement => {
    const current = get().audioElement!;
    const currentMode: CrossOriginMode = current.crossOrigin === 'anonymous' ? 'anonymous' : 'none';
    if (currentMode === crossOriginMode) return current;
    const replacement = createElement(crossOriginMode);
    replacement.volume = current.volume;
    silence(current);
    get()
      .audioContext?.close()
      .catch(() => undefined);
    set({
      audioElement: replacement,
      audioContext: null,
      analyser: null,
      frequencyData: new Uint8Array(spectrumBins),
    });
    return replacement;
  };

  function startRequest(address: string) {
    const audio = elementForMode();
    if (crossOriginMode === 'anonymous' && !get().audioContext) connectAudioGraph(audio);
    const context = get().audioContext;
    if (context?.state === 'suspended') context.resume().catch(() => undefined);

    console.info('[Radio] Playing stream:', address);
    request += 1;
    phase = 'loading';
    const current = request;
    set({ isLoading: true, error: null });
    audio.src = freshStreamAddress(address, Date.now());
    audio.load();
    watch.awaitPlaying(() => failRequest(current, streamFailedMessage));
    audio.play().catch((reason: unknown) => {
      // A request that a newer one or a pause replaced is no failure of the stream.
      if (current !== request || phase !== 'loading') return;
      console.error('Play error:', reason);
      failRequest(current, playRefusedMessage);
    });
  }

  /** Stops what plays or is being brought back, and forgets that the user wanted sound. */
  const stopPlayback = () => {
    setWantsSound(false);
    watch.cancel();
    request += 1;
    phase = 'idle';
    forgetCorsRetry();
    const audio = get().audioElement;
    if (audio) silence(audio);
  };

  return {
    isPlaying: false,
    isLoading: false,
    isBuffering: false,
    isReconnecting: false,
    volume: defaultVolume,
    isMuted: false,
    error: null,
    nowPlaying: null,
    history: [],
    sleepTimer: inactiveSleepTimer,
    dndMode: readStoredText(dndStorageKey) === 'on',
    audioElement: null,
    audioContext: null,
    analyser: null,
    frequencyData: null,

    initAudio: () => {
      if (isMiniWindow() || get().audioElement) return;
      const audio = createElement(crossOriginMode);
      audio.volume = parseStoredVolume(readStoredText(volumeStorageKey));
      set({ audioElement: audio, volume: audio.volume });

      void get().fetchNowPlaying();
      pollTimer = setInterval(() => void get().fetchNowPlaying(), nowPlayingInterval());
      // The document was loaded again after its page's process died while the stream played.
      if (streamWantedBeforeReload()) get().play();
    },

    play: () => {
      if (isMiniWindow()) return;
      const audio = get().audioElement;
      if (!audio) {
        get().initAudio();
        setTimeout(() => get().play(), playRetryDelayMs);
        return;
      }
      setWantsSound(true);
      attempt = 0;
      failuresInARow = 0;
      watch.cancel();
      set({ isReconnecting: false });
      startRequest(streamAddress());
    },

    pause: () => {
      if (isMiniWindow()) return;
      stopPlayback();
      set({ isPlaying: false, isLoading: false, isReconnecting: false });
    },

    togglePlay: () => {
      if (isMiniWindow()) {
        // The main window owns the audio; the mini player only asks it to toggle.
        void window.electronAPI?.sendRadioCommand?.(togglePlayCommand);
        return;
      }
      // A request still loading, or a stream being brought back, is cancelled like a playing one.
      const { isPlaying, isLoading, isReconnecting } = get();
      if (isPlaying || isLoading || isReconnecting) get().pause();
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

    toggleDnd: () => {
      const dndMode = !get().dndMode;
      writeStoredText(dndStorageKey, dndMode ? 'on' : 'off');
      set({ dndMode });
    },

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
      stopPlayback();
      get()
        .audioContext?.close()
        .catch(() => undefined);
      set({ audioContext: null, analyser: null, frequencyData: null });
    },
  };
});
