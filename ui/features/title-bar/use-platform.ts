import { useSyncExternalStore } from 'react';
import { subscribePlatform } from '../../core/host/bridge';

const readPlatform = () => window.electronAPI?.getPlatform() ?? 'linux';

/** The platform text of the host bridge, redrawn once the host has answered the query. */
export function usePlatform(): string {
  return useSyncExternalStore(subscribePlatform, readPlatform);
}
