import { usePlaybackStore } from '../core/playback-store';

export type PlayGlyph = 'spinner' | 'pause' | 'play';

interface PlaybackFlags {
  isPlaying: boolean;
  isLoading: boolean;
  isBuffering: boolean;
}

/** The play button's glyph: a spinner while the stream loads or buffers, else pause or play. */
export function playGlyphFor({ isPlaying, isLoading, isBuffering }: PlaybackFlags): PlayGlyph {
  if (isLoading || isBuffering) return 'spinner';
  return isPlaying ? 'pause' : 'play';
}

/** What a play button shows and does, read field by field so it redraws only for these. */
export function usePlayButton() {
  const isPlaying = usePlaybackStore((state) => state.isPlaying);
  const isLoading = usePlaybackStore((state) => state.isLoading);
  const isBuffering = usePlaybackStore((state) => state.isBuffering);
  const togglePlay = usePlaybackStore((state) => state.togglePlay);
  return {
    isPlaying,
    isLoading,
    togglePlay,
    glyph: playGlyphFor({ isPlaying, isLoading, isBuffering }),
  };
}
