import { type PlaybackState, usePlaybackStore } from '../playback/playback-store';
import { now } from '../time/clock';
import { type Listening, observe, type OnAirItem } from './heard-watch';
import { useListeningLogStore } from './listening-log-store';

const checkEveryMs = 1000;

const onAirItem = ({ nowPlaying }: PlaybackState): OnAirItem | null =>
  nowPlaying
    ? { title: nowPlaying.title, artist: nowPlaying.artist, artUrl: nowPlaying.artUrl }
    : null;

/**
 * Logs each item on air that the main window's player has played for 30 s. Watched on every
 * change of the player and every second, so a clock that moved on (a computer waking, a test)
 * is noticed without waiting for the next change. Returns the teardown.
 */
export function wireListeningLog(): () => void {
  let listening: Listening = { kind: 'nothing-on-air' };

  const check = () => {
    const state = usePlaybackStore.getState();
    const step = observe(listening, {
      onAir: onAirItem(state),
      playing: state.isPlaying,
      time: now(),
    });
    listening = step.listening;
    if (step.heard)
      void useListeningLogStore.getState().add({ ...step.heard.item, heardAt: step.heard.heardAt });
  };

  const unsubscribe = usePlaybackStore.subscribe(check);
  const ticker = setInterval(check, checkEveryMs);
  check();
  return () => {
    clearInterval(ticker);
    unsubscribe();
  };
}
