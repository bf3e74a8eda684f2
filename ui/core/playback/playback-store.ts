import { create } from 'zustand';
import type { HistoryEntry, NowPlayingInfo } from '../station/now-playing';
import { useUiPreferencesStore } from '../preferences/ui-preferences-store';
import { goLiveCommand, togglePlayCommand } from '../relay/relay-protocol';
import { createAnalyserReader } from './analyser-reading';
import { createDndSlice, type DndSlice } from './dnd-mode';
import { mainWindowAction } from './main-window-action';
import { createNowPlayingSlice, type NowPlayingSlice } from './now-playing-poll';
import { streamWantedBeforeReload } from './resume-after-reload';
import { createSleepTimerSlice, type SleepTimerSlice } from './sleep-timer';
import { createStreamRunner, restingStreamOutput, type StreamOutput } from './stream-runner';
import { fillSyntheticSpectrum } from './synthetic-spectrum';
import { noFade, type VolumeFade } from './volume-fade';
import { createVolumeSlice, type VolumeSlice } from './volume-slice';
import { inactiveTimeShift, type TimeShiftView } from '../time-shift/time-shift-buffer';
import { mediaSourceAvailable, openMediaSource } from '../time-shift/source-buffer-feed';
import { keptWindowSeconds } from '../station/station';
import { keptWindowBytes } from '../time-shift/time-shift-view';
import { isBehindLive } from '../time-shift/time-shift-view';

export type { HistoryEntry, NowPlayingInfo };
export type { SleepTimerState } from './sleep-timer';
export type { TimeShiftView } from '../time-shift/time-shift-buffer';
export { playRefusedMessage, streamFailedMessage } from './stream-machine';

export type SpectrumBuffer = Uint8Array<ArrayBuffer>;

/**
 * The player as the views read it. The stream's flags are written only from the stream's state
 * (in the mini player, from the main window's snapshot); each other part has a slice of its own.
 */
export interface PlaybackState
  extends StreamOutput, VolumeSlice, NowPlayingSlice, SleepTimerSlice, DndSlice {
  /** 128 bytes, low frequencies first; filled in place, so reading it redraws nothing. */
  frequencyData: SpectrumBuffer | null;
  /** Where the listener is in the kept part of the stream; inactive when nothing is buffer. */
  timeShift: TimeShiftView;

  initAudio(): void;
  play(): void;
  pause(): void;
  togglePlay(): void;
  /** Moves what is heard by `seconds` within the kept window (negative: back); never past live. */
  seekBy(seconds: number): void;
  /** Plays from the wall time `at` (ms since the epoch), or its nearest kept second. */
  seekTo(at: number): void;
  goLive(): void;
  getFrequencyData(): SpectrumBuffer | null;
  /** Lowers what is heard below the listener's volume for a while (the volume stays as set). */
  setVolumeFade(fade: VolumeFade): void;
  volumeFade(): VolumeFade;
  cleanup(): void;
}

/** The element needs a moment after its creation before a play request. */
const playRetryDelayMs = 150;

/** A player with a stream of its own; the app has one, each test may start a fresh one. */
export function createPlaybackStore() {
  return create<PlaybackState>()((set, get) => {
    const stream = createStreamRunner({
      read: get,
      write: set,
      settings: () => ({ autoReconnect: useUiPreferencesStore.getState().autoReconnect }),
      timeShiftTap: () =>
        useUiPreferencesStore.getState().pauseAndRewind && mediaSourceAvailable()
          ? (window.electronAPI?.streamTap ?? null)
          : null,
      openMediaSource,
      keptWindowSeconds,
      keptWindowBytes,
      publishTimeShift: (view) => {
        if (JSON.stringify(view) === JSON.stringify(get().timeShift)) return;
        set({ timeShift: view });
        nowPlaying.showHeard();
      },
    });
    // Switched either way, a playing stream starts again the other way; switched off, the kept
    // part is let go and Pause and Play are the live stream's again.
    useUiPreferencesStore.subscribe((preferences, previous) => {
      if (previous.pauseAndRewind === preferences.pauseAndRewind || !get().audioElement) return;
      const wanted = get().isPlaying || get().isLoading || get().isReconnecting;
      stream.dispatch({ type: 'stop' });
      if (!preferences.pauseAndRewind) stream.dropTimeShiftBuffer();
      if (wanted) stream.dispatch({ type: 'play' });
    });
    const volume = createVolumeSlice(set, get, () => get().audioElement);
    const nowPlaying = createNowPlayingSlice(set, get, {
      heardAt: () => (isBehindLive(get().timeShift) ? get().timeShift.heardAt : null),
      keptFrom: () => get().timeShift.keptFrom,
    });
    const sleepTimer = createSleepTimerSlice(set, get, {
      pause: () => get().pause(),
      fadesOut: () => useUiPreferencesStore.getState().sleepFadeOut,
      setFade: volume.setFade,
    });
    const dnd = createDndSlice(set, get);

    const play = () => {
      if (!get().audioElement) {
        get().initAudio();
        setTimeout(() => get().play(), playRetryDelayMs);
        return;
      }
      stream.dispatch({ type: 'play' });
    };

    const togglePlay = () => {
      // A request still loading, or a stream being brought back, is cancelled like a playing one.
      const { isPlaying, isLoading, isReconnecting } = get();
      if (isPlaying || isLoading || isReconnecting) get().pause();
      else get().play();
    };

    // The main window owns the audio; the mini player only asks it to toggle.
    const askMainWindowToToggle = () =>
      void window.electronAPI?.sendRadioCommand?.(togglePlayCommand);

    const readAnalyser = createAnalyserReader();
    const readSpectrum = () => {
      const { frequencyData, isPlaying, analyser } = get();
      // A paused player keeps its last values.
      if (!frequencyData || !isPlaying) return frequencyData;
      if (analyser) readAnalyser(analyser, frequencyData);
      else fillSyntheticSpectrum(frequencyData);
      return frequencyData;
    };

    return {
      ...restingStreamOutput,
      timeShift: inactiveTimeShift,
      ...volume.slice,
      ...nowPlaying.slice,
      ...sleepTimer.slice,
      ...dnd,

      initAudio: mainWindowAction(() => {
        if (get().audioElement) return;
        const audio = stream.createElement();
        set({ audioElement: audio });
        volume.applyStoredVolume(audio);
        nowPlaying.startPolling();
        // The document was loaded again after its page's process died while the stream played.
        if (streamWantedBeforeReload()) get().play();
      }),
      play: mainWindowAction(play),
      pause: mainWindowAction(() => stream.dispatch({ type: 'stop' })),
      togglePlay: mainWindowAction(togglePlay, askMainWindowToToggle),
      seekBy: mainWindowAction((seconds: number) => stream.seekBy(seconds)),
      seekTo: mainWindowAction((at: number) => stream.seekTo(at)),
      goLive: mainWindowAction(
        () => {
          stream.goLive();
          // Go Live is a wish to hear live: a paused player plays.
          if (!get().isPlaying && !get().isLoading && !get().isReconnecting) get().play();
        },
        () => void window.electronAPI?.sendRadioCommand?.(goLiveCommand),
      ),
      setVolume: mainWindowAction(volume.slice.setVolume),
      toggleMute: mainWindowAction(volume.slice.toggleMute),
      // The mini window's buffer is filled from the relay.
      getFrequencyData: mainWindowAction(readSpectrum, () => get().frequencyData),
      setVolumeFade: mainWindowAction(volume.setFade),
      volumeFade: mainWindowAction(volume.fade, () => noFade),
      cleanup: mainWindowAction(() => {
        nowPlaying.stopPolling();
        sleepTimer.stopTicking();
        stream.release();
        get()
          .audioContext?.close()
          .catch(() => undefined);
        set({ audioContext: null, analyser: null, frequencyData: null });
      }),
    };
  });
}

export const usePlaybackStore = createPlaybackStore();
