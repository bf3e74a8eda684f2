import { snapshotTable } from '../host/bridge-protocol';

export const volumeStorageKey = 'velmirana_volume';

/** The snapshot's default volume: where the player starts when nothing is stored. */
export const defaultVolume = snapshotTable.volume;

/** The 0..1 range the audio element accepts; every volume the player takes passes through here. */
export function volumeInRange(value: number): number {
  return Math.min(1, Math.max(0, value));
}

/**
 * The volume kept in local storage: its leading decimal number, limited to the range the audio
 * element accepts (a hand-edited value could lie outside it).
 */
export function parseStoredVolume(text: string | null): number {
  const value = Number.parseFloat(text || String(defaultVolume));
  if (!Number.isFinite(value)) return defaultVolume;
  return volumeInRange(value);
}
