import { useSyncExternalStore } from 'react';
import { runEveryFrame } from './frame-loop';

const readPlatform = () => window.electronAPI?.getPlatform() ?? 'linux';

/**
 * The platform text of the host bridge. The bridge gives a provisional "linux" until the host
 * answers and announces no change, so the value is looked at again on every frame.
 */
export function usePlatform(): string {
  return useSyncExternalStore(runEveryFrame, readPlatform);
}
