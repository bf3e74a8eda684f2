import { LoaderCircle, Pause, Play } from 'lucide-react';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { usePlayButton } from './use-play-button';
import { PlayerBarNowPlaying } from './PlayerBarNowPlaying';
import { PlayerBarVolume } from './PlayerBarVolume';
import { SpectrumVisualizer } from '../spectrum/SpectrumVisualizer';

const glowingShadow = '0 0 20px rgba(196, 94, 26, 0.4), 0 4px 12px rgba(196, 94, 26, 0.3)';
const restingShadow = '0 4px 12px rgba(196, 94, 26, 0.2)';

function PlayButton() {
  const { isPlaying, togglePlay, label, glyph } = usePlayButton();

  return (
    <button
      type="button"
      aria-label={label}
      onClick={togglePlay}
      className="flex h-12 w-12 shrink-0 items-center justify-center rounded-full bg-[var(--saffron)] text-white transition-shadow duration-300 disabled:opacity-70"
      style={{ boxShadow: isPlaying ? glowingShadow : restingShadow }}
    >
      {glyph === 'spinner' && <LoaderCircle size={22} className="animate-spin" />}
      {glyph === 'pause' && <Pause size={22} />}
      {/* Nudged right so the triangle looks centred. */}
      {glyph === 'play' && <Play size={22} className="translate-x-0.5" />}
    </button>
  );
}

export function PlayerBar() {
  const isPlaying = usePlaybackStore((state) => state.isPlaying);

  // No backdrop blur, as in the title bar: nothing but the window's background lies behind it.
  return (
    <div className="player-bar-bg relative z-50 flex h-[72px] shrink-0 items-center border-t border-[var(--border)] bg-[var(--bg-player)] px-4">
      <PlayerBarNowPlaying />
      <div className="flex flex-1 items-center justify-center gap-4">
        <SpectrumVisualizer width={180} height={36} isPlaying={isPlaying} />
        <PlayButton />
        {/* Mirrored, so the two spectra grow outward from the button. */}
        <div className="-scale-x-100">
          <SpectrumVisualizer width={180} height={36} isPlaying={isPlaying} />
        </div>
      </div>
      <PlayerBarVolume />
    </div>
  );
}
