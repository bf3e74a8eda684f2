import { useEffect, useState } from 'react';
import { usePlaybackStore } from '../core/playback/playback-store';

const wantsSound = ({
  isPlaying,
  isLoading,
  isReconnecting,
}: {
  isPlaying: boolean;
  isLoading: boolean;
  isReconnecting: boolean;
}) => isPlaying || isLoading || isReconnecting;

/**
 * How many times our stream has stopped since the component mounted: the listener paused it (by
 * the button, the desktop's media keys or the sleep timer), or it failed for good. A reconnect
 * does not count.
 */
export function useListenerPauses(): number {
  const [pauses, setPauses] = useState(0);
  useEffect(
    () =>
      usePlaybackStore.subscribe((state, previous) => {
        if (wantsSound(previous) && !wantsSound(state)) setPauses((count) => count + 1);
      }),
    [],
  );
  return pauses;
}
