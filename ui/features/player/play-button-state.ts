import { useRef } from 'react';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { createPressGate } from './press-gate';
import { isBehindLive } from '../time-shift';

export type PlayGlyph = 'spinner' | 'pause' | 'play';

/** Shown where the stream's state is told while a dropped stream is being brought back. */
export const reconnectingText = 'Reconnecting…';
/** The now-playing card's button while the listener's own request connects. */
export const connectingText = 'Connecting…';

interface PlaybackFlags {
  isPlaying: boolean;
  isLoading: boolean;
  isBuffering: boolean;
  isReconnecting: boolean;
}

/**
 * The play button's glyph: a spinner while the stream loads, buffers or is being brought back,
 * else pause or play.
 */
export function playGlyphFor({
  isPlaying,
  isLoading,
  isBuffering,
  isReconnecting,
}: PlaybackFlags): PlayGlyph {
  if (isLoading || isBuffering || isReconnecting) return 'spinner';
  return isPlaying ? 'pause' : 'play';
}

/**
 * What a press does, for screen readers: a press while loading or reconnecting cancels, so the
 * button is never stuck disabled.
 */
export function playButtonLabel({ isPlaying, isLoading, isReconnecting }: PlaybackFlags): string {
  if (isPlaying) return 'Pause';
  return isLoading || isReconnecting ? 'Stop connecting' : 'Play';
}

/**
 * The now-playing card's wider button says in words what the round buttons show; paused behind
 * live, a press resumes the kept place.
 */
export function cardButtonText(flags: PlaybackFlags, keptPlace = false): string {
  if (flags.isReconnecting) return reconnectingText;
  if (flags.isLoading) return connectingText;
  if (flags.isPlaying) return 'Pause Stream';
  return keptPlace ? 'Resume' : 'Play Live';
}

/**
 * What a play button shows and does, read field by field so it redraws only for these. Each
 * button takes presses closer than 600 ms for one.
 */
export function usePlayButton() {
  const pressCounts = useRef<(() => boolean) | null>(null);
  pressCounts.current ??= createPressGate();
  const isPlaying = usePlaybackStore((state) => state.isPlaying);
  const isLoading = usePlaybackStore((state) => state.isLoading);
  const isBuffering = usePlaybackStore((state) => state.isBuffering);
  const isReconnecting = usePlaybackStore((state) => state.isReconnecting);
  const toggle = usePlaybackStore((state) => state.togglePlay);
  const keptPlace = usePlaybackStore((state) => isBehindLive(state.timeShift));
  const togglePlay = () => {
    if (pressCounts.current!()) toggle();
  };
  const flags = { isPlaying, isLoading, isBuffering, isReconnecting };
  return {
    isPlaying,
    isReconnecting,
    togglePlay,
    label: playButtonLabel(flags),
    glyph: playGlyphFor(flags),
    cardText: cardButtonText(flags, keptPlace),
  };
}
