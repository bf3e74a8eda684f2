import { windowRole } from '../host/is-mini-window';
import { usePlaybackStore, type PlaybackState } from '../playback/playback-store';
import {
  miniPlayerHeartbeatMs,
  type RadioStateSnapshot,
  setVolumeCommandPrefix,
  snapshotDefaults,
  snapshotMembers,
  togglePlayCommand,
  goLiveCommand,
  seekByCommandPrefix,
  seekToCommandPrefix,
} from './relay-protocol';
import type { SpectrumRelay } from './spectrum-relay';

export function radioStateSnapshot(state: PlaybackState): RadioStateSnapshot {
  return Object.fromEntries(
    snapshotMembers.map((member) => [member, state[member]]),
  ) as unknown as RadioStateSnapshot;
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

/** The number after `prefix` in `command`, or null when it is not one. */
function numberAfter(command: string, prefix: string): number | null {
  if (!command.startsWith(prefix) || command.length === prefix.length) return null;
  const value = Number(command.slice(prefix.length));
  return Number.isFinite(value) ? value : null;
}

function obeyRadioCommand(command: string): void {
  const player = usePlaybackStore.getState();
  if (command === togglePlayCommand) return player.togglePlay();
  if (command === goLiveCommand) return player.goLive();
  const volume = numberAfter(command, setVolumeCommandPrefix);
  if (volume !== null) return player.setVolume(volume);
  const seconds = numberAfter(command, seekByCommandPrefix);
  if (seconds !== null) return player.seekBy(seconds);
  const at = numberAfter(command, seekToCommandPrefix);
  if (at !== null) player.seekTo(at);
}

/**
 * The main window publishes its player and obeys the mini player; a mini player's request for the
 * state also tells the spectrum relay that one is open. Returns the teardown.
 */
export function wireMainWindowSync(spectrumRelay: SpectrumRelay): () => void {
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

  const unsubscribe = usePlaybackStore.subscribe((state, previous) => {
    broadcastState();
    // The relay stopped for want of frames while nothing played.
    if (state.isPlaying && !previous.isPlaying) spectrumRelay.wake();
  });
  const bridge = window.electronAPI;
  bridge?.onRadioExecute?.((command, sender) => {
    // A command this window relayed itself comes back to it too; obeying it would relay it again.
    if (sender !== windowRole()) obeyRadioCommand(command);
  });
  // Only a mini player asks, and it asks again while it stays open: it reads the spectrum frames.
  bridge?.onRadioRequestState?.(() => {
    spectrumRelay.miniPlayerAsked();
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
  // A member that is missing or null takes its default.
  const applied = snapshotMembers.map((member) => [
    member,
    received[member] ?? snapshotDefaults[member],
  ]);
  usePlaybackStore.setState(Object.fromEntries(applied));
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
