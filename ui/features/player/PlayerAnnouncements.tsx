import { useEffect, useRef, useState } from 'react';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { now } from '../../core/time/clock';
import { bufferingText, sleepEndedText, songAnnouncement } from './announcement-texts';
import { reconnectingText } from './play-button-state';

/** A timer that stops within this of its end ran out; one stopped earlier was cancelled. */
const sleepEndSlackMs = 1500;

/**
 * The new song on air, for screen readers that asked for it ("Announce new songs"). The region is
 * there from the start, empty while the switch is off: a region that appears with its text is
 * not read by every screen reader.
 */
function SongAnnouncer() {
  const on = useUiPreferencesStore((state) => state.announceSongs);
  const text = usePlaybackStore((state) => songAnnouncement(state.nowPlaying));
  return (
    <p aria-live="polite" className="sr-only" data-testid="song-announcer">
      {on ? text : ''}
    </p>
  );
}

/** Whether the sleep timer ran out (rather than was cancelled) since it was last set. */
function useSleepTimerEnded(): boolean {
  const sleepTimer = usePlaybackStore((state) => state.sleepTimer);
  const isPlaying = usePlaybackStore((state) => state.isPlaying);
  const lastEnd = useRef<number | null>(null);
  const [ended, setEnded] = useState(false);
  useEffect(() => {
    if (sleepTimer.active) {
      lastEnd.current = sleepTimer.endTime;
      setEnded(false);
    } else if (lastEnd.current !== null) {
      setEnded(now() >= lastEnd.current - sleepEndSlackMs);
      lastEnd.current = null;
    }
  }, [sleepTimer]);
  // Said once: playing again ends the message.
  useEffect(() => {
    if (isPlaying) setEnded(false);
  }, [isPlaying]);
  return ended;
}

/** Reconnecting, buffering and the sleep timer's end, as status messages. */
function StreamStatus() {
  const isReconnecting = usePlaybackStore((state) => state.isReconnecting);
  const isBuffering = usePlaybackStore((state) => state.isBuffering);
  const sleepEnded = useSleepTimerEnded();
  let text = '';
  if (isReconnecting) text = reconnectingText;
  else if (isBuffering) text = bufferingText;
  else if (sleepEnded) text = sleepEndedText;
  return (
    <p role="status" className="sr-only" data-testid="stream-status">
      {text}
    </p>
  );
}

export function PlayerAnnouncements() {
  return (
    <>
      <SongAnnouncer />
      <StreamStatus />
    </>
  );
}
