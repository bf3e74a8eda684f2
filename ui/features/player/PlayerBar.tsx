import type { KeyboardEvent } from 'react';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { PlayButton } from './PlayButton';
import { PlayerAnnouncements } from './PlayerAnnouncements';
import { PlayerBarNowPlaying } from './PlayerBarNowPlaying';
import { PlayerBarVolume } from './PlayerBarVolume';
import { SpectrumVisualizer } from '../spectrum';
import { KeptSlider, SkipButton, skipSeconds } from '../time-shift';

/** The player bar's landmark, which also scopes ↑ and ↓ to the volume. */
export const playerBarLabel = 'Player';

/**
 * ← and → move 15 s in the kept window while the focus is in the player bar, except on the
 * volume slider, whose own keys they are. They are single-key shortcuts, so "Keyboard shortcuts"
 * switches them off with the rest.
 */
function onPlayerBarKey(event: KeyboardEvent<HTMLElement>, seekBy: (seconds: number) => void) {
  if (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') return;
  if ((event.target as HTMLElement).getAttribute('aria-label') === 'Volume') return;
  event.preventDefault();
  seekBy(event.key === 'ArrowLeft' ? -skipSeconds : skipSeconds);
}

export function PlayerBar() {
  const isPlaying = usePlaybackStore((state) => state.isPlaying);
  const keeps = usePlaybackStore((state) => state.timeShift.active);
  const seekBy = usePlaybackStore((state) => state.seekBy);
  const shortcuts = useUiPreferencesStore((state) => state.keyboardShortcuts);

  // No backdrop blur, as in the title bar: nothing but the window's background lies behind it.
  return (
    <section
      aria-label={playerBarLabel}
      className="player-bar-bg relative z-50 flex h-[72px] shrink-0 items-center border-t border-[var(--border)] bg-[var(--bg-player)] px-4"
      onKeyDown={keeps && shortcuts ? (event) => onPlayerBarKey(event, seekBy) : undefined}
    >
      <PlayerBarNowPlaying />
      <div className="flex flex-1 flex-col items-center justify-center">
        <div className="flex items-center justify-center gap-4">
          <SpectrumVisualizer width={180} height={keeps ? 30 : 36} isPlaying={isPlaying} />
          {keeps && <SkipButton direction="back" />}
          <PlayButton look="bar" />
          {keeps && <SkipButton direction="forward" />}
          {/* Mirrored, so the two spectra grow outward from the button. */}
          <div className="-scale-x-100">
            <SpectrumVisualizer width={180} height={keeps ? 30 : 36} isPlaying={isPlaying} />
          </div>
        </div>
        {keeps && (
          <div className="w-full max-w-[560px]">
            <KeptSlider />
          </div>
        )}
      </div>
      <PlayerBarVolume />
      <PlayerAnnouncements />
    </section>
  );
}
