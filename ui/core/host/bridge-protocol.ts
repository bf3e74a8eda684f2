// The names the documents and the host say to each other, from bridge-protocol.json, the table
// the host's header is generated from too. A name outside the table does not type-check.
import {
  type commands,
  type events,
  type operations,
  relayCommands as relayCommandTable,
  snapshot,
  type windows,
} from '../../../bridge-protocol.json';

export type WindowRole = keyof typeof windows;
export type BridgeEventName = keyof typeof events;
export type HostCommandName = keyof typeof commands | keyof typeof operations;

/** The texts the windows relay to the main window; `setVolume` is followed by a number. */
export const relayCommands = relayCommandTable;

/** The player snapshot's members in the order they are sent, with their defaults. */
export const snapshotTable = snapshot;
