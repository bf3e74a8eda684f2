import { usePlaybackStore } from '../../core/playback/playback-store';
import { PlayButton } from './PlayButton';
import { PlayerBarNowPlaying } from './PlayerBarNowPlaying';
import { PlayerBarVolume } from './PlayerBarVolume';
import { SpectrumVisualizer } from '../spectrum';

export function PlayerBar() {
  const isPlaying = usePlaybackStore((state) => state.isPlaying);

  // No backdrop blur, as in the title bar: nothing but the window's background lies behind it.
  return (
    <div className="player-bar-bg relative z-50 flex h-[72px] shrink-0 items-center border-t border-[var(--border)] bg-[var(--bg-player)] px-4">
      <PlayerBarNowPlaying />
      <div className="flex flex-1 items-center justify-center gap-4">
        <SpectrumVisualizer width={180} height={36} isPlaying={isPlaying} />
        <PlayButton look="bar" />
        {/* Mirrored, so the two spectra grow outward from the button. */}
        <div className="-scale-x-100">
          <SpectrumVisualizer width={180} height={36} isPlaying={isPlaying} />
        </div>
      </div>
      <PlayerBarVolume />
    </div>
  );
}
