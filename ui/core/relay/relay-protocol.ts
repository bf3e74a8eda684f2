// What the main window and the mini player say to each other through the host. Both windows import
// this module, so the texts and members below are the whole protocol.
import { defaultVolume } from '../playback/stored-volume';
import type { NowPlayingInfo } from '../station/now-playing';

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

/** What the mini player shows for a member that a snapshot lacks. */
export const snapshotDefaults: RadioStateSnapshot = {
  isPlaying: false,
  isLoading: false,
  isBuffering: false,
  volume: defaultVolume,
  isMuted: false,
  nowPlaying: null,
  isReconnecting: false,
};

/** The snapshot's members in the order they are sent. */
export const snapshotMembers = Object.keys(snapshotDefaults) as (keyof RadioStateSnapshot)[];

/** The one command the mini player sends and the main window obeys. */
export const togglePlayCommand = 'togglePlay';
/** The desktop's media controls set the volume with this prefix and a number from 0 to 1. */
export const setVolumeCommandPrefix = 'setVolume:';

/** A mini player asks for the player's state when it opens and then this often while open. */
export const miniPlayerHeartbeatMs = 2000;

/** A spectrum frame travels as a JSON array of its bytes. */
export function encodeSpectrumFrame(frame: Uint8Array): string {
  return `[${frame.join(',')}]`;
}
