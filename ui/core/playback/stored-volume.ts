export const volumeStorageKey = 'velmirana_volume';

export const defaultVolume = 0.7;

/**
 * The volume kept in local storage: its leading decimal number, limited to the 0..1 range the
 * audio element accepts (a hand-edited value could lie outside it).
 */
export function parseStoredVolume(text: string | null): number {
  const value = Number.parseFloat(text || String(defaultVolume));
  if (!Number.isFinite(value)) return defaultVolume;
  return Math.min(1, Math.max(0, value));
}
