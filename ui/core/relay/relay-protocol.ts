// What the main window and the mini player say to each other through the host, from the bridge
// protocol's table. Both windows import this module.
import { relayCommands, snapshotTable } from '../host/bridge-protocol';
import type { NowPlayingInfo } from '../station/now-playing';
import type { TimeShiftView } from '../time-shift/time-shift-buffer';

/** The player state that the main window sends to the mini player: the table's members. */
export type RadioStateSnapshot = Omit<typeof snapshotTable, 'nowPlaying' | 'timeShift'> & {
  nowPlaying: NowPlayingInfo | null;
  timeShift: TimeShiftView;
};

/** What the mini player shows for a member that a snapshot lacks. */
export const snapshotDefaults: RadioStateSnapshot = snapshotTable as RadioStateSnapshot;

/** The snapshot's members in the order they are sent. */
export const snapshotMembers = Object.keys(snapshotDefaults) as (keyof RadioStateSnapshot)[];

/** The mini player's play button: the main window plays or pauses. */
export const togglePlayCommand = relayCommands.togglePlay;
/** The desktop's media controls set the volume with this prefix and a number from 0 to 1. */
export const setVolumeCommandPrefix = relayCommands.setVolume;
/** The mini player's Go Live control. */
export const goLiveCommand = relayCommands.goLive;
/** The desktop's media controls move in the kept window: seconds to move by (negative: back). */
export const seekByCommandPrefix = relayCommands.seekBy;
/** …or the wall time to play from, in ms since the epoch. */
export const seekToCommandPrefix = relayCommands.seekTo;

/** A mini player asks for the player's state when it opens and then this often while open. */
export const miniPlayerHeartbeatMs = 2000;

/** A spectrum frame travels as a JSON array of its bytes. */
export function encodeSpectrumFrame(frame: Uint8Array): string {
  return `[${frame.join(',')}]`;
}
