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
