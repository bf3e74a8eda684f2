import { windowRole } from '../host/is-mini-window';
import {
  usePlaybackStore,
  type NowPlayingInfo,
  type PlaybackState,
} from '../playback/playback-store';
import { miniPlayerAsked, miniPlayerHeartbeatMs } from './spectrum-broadcast';

/** The player state that the main window sends to the mini player. */
export interface RadioStateSnapshot {
  isPlaying: boolean;
  isLoading: boolean;
  isBuffering: boolean;
  volume: number;
  isMuted: boolean;
  nowPlaying: NowPlayingInfo | null;
  /** Appended last, so a mini player of an earlier build still reads the members before it. */
  isReconnecting: boolean;
}

/** The one command the mini player sends and the main window obeys. */
export const togglePlayCommand = 'togglePlay';
/** The desktop's media controls set the volume with this prefix and a number from 0 to 1. */
export const setVolumeCommandPrefix = 'setVolume:';

export function radioStateSnapshot(state: PlaybackState): RadioStateSnapshot {
  return {
    isPlaying: state.isPlaying,
    isLoading: state.isLoading,
    isBuffering: state.isBuffering,
    volume: state.volume,
    isMuted: state.isMuted,
    nowPlaying: state.nowPlaying,
    isReconnecting: state.isReconnecting,
  };
}

function parseJson(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

function releaseRelayListeners(): void {
  window.electronAPI?.offRadioListeners?.();
  window.electronAPI?.offFreqData?.();
}

function obeyRadioCommand(command: string): void {
  const player = usePlaybackStore.getState();
  if (command === togglePlayCommand) {
    player.togglePlay();
  } else if (command.startsWith(setVolumeCommandPrefix)) {
    const volume = Number(command.slice(setVolumeCommandPrefix.length));
    if (command.length > setVolumeCommandPrefix.length && Number.isFinite(volume)) {
      player.setVolume(Math.min(1, Math.max(0, volume)));
    }
  }
}

/** The main window publishes its player and obeys the mini player; returns the teardown. */
export function wireMainWindowSync(): () => void {
  const broadcastState = () => {
    const bridge = window.electronAPI;
    if (!bridge?.broadcastRadioState) return;
    try {
      void bridge.broadcastRadioState(
        JSON.stringify(radioStateSnapshot(usePlaybackStore.getState())),
      );
    } catch {
      // the next state change sends a fresh snapshot
    }
  };

  const unsubscribe = usePlaybackStore.subscribe(broadcastState);
  const bridge = window.electronAPI;
  bridge?.onRadioExecute?.((command, sender) => {
    // A command this window relayed itself comes back to it too; obeying it would relay it again.
    if (sender !== windowRole()) obeyRadioCommand(command);
  });
  // Only a mini player asks, and it asks again while it stays open: it reads the spectrum frames.
  bridge?.onRadioRequestState?.(() => {
    miniPlayerAsked();
    broadcastState();
  });

  return () => {
    unsubscribe();
    releaseRelayListeners();
  };
}

function applySnapshot(payload: string): void {
  const snapshot = parseJson(payload);
  if (typeof snapshot !== 'object' || snapshot === null) return;
  const received = snapshot as Partial<RadioStateSnapshot>;
  usePlaybackStore.setState({
    isPlaying: received.isPlaying ?? false,
    isLoading: received.isLoading ?? false,
    isBuffering: received.isBuffering ?? false,
    volume: received.volume ?? 0.7,
    isMuted: received.isMuted ?? false,
    nowPlaying: received.nowPlaying ?? null,
    isReconnecting: received.isReconnecting ?? false,
  });
}

function applySpectrumFrame(payload: string): void {
  const values = parseJson(payload);
  if (!Array.isArray(values)) return;
  const buffer = usePlaybackStore.getState().frequencyData;
  if (buffer && buffer.length === values.length) {
    // Steady-state frames reuse the buffer; setting it again tells the views to redraw.
    buffer.set(values as number[]);
    usePlaybackStore.setState({ frequencyData: buffer });
  } else {
    usePlaybackStore.setState({ frequencyData: Uint8Array.from(values as number[]) });
  }
}

/**
 * The mini player mirrors the main window's player; returns the teardown. It asks for the state
 * again every few seconds, which also tells the main window that it is still open.
 */
export function wireMiniWindowSync(): () => void {
  const bridge = window.electronAPI;
  bridge?.onRadioState?.(applySnapshot);
  bridge?.onFreqData?.(applySpectrumFrame);
  const requestState = () => void bridge?.requestRadioState?.();
  requestState();
  const heartbeat = window.setInterval(requestState, miniPlayerHeartbeatMs);
  return () => {
    window.clearInterval(heartbeat);
    releaseRelayListeners();
  };
}
