import { Volume1, Volume2, VolumeX } from 'lucide-preact';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { filledTrack, sliderClassName } from '../../shared/slider-style';

function VolumeGlyph({ shownVolume }: { shownVolume: number }) {
  if (shownVolume === 0) return <VolumeX size={16} />;
  if (shownVolume < 0.5) return <Volume1 size={16} />;
  return <Volume2 size={16} />;
}

/** The slider's value in words, as a screen reader says it. */
export const volumeText = (percent: number) => `Volume ${Math.round(percent)} percent`;

// The player bar's right group: mute button, volume slider and the volume in percent.
export function PlayerBarVolume() {
  const volume = usePlaybackStore((state) => state.volume);
  const isMuted = usePlaybackStore((state) => state.isMuted);
  const setVolume = usePlaybackStore((state) => state.setVolume);
  const toggleMute = usePlaybackStore((state) => state.toggleMute);

  // Muting keeps the chosen volume in the store; the controls show 0 meanwhile.
  const shownVolume = isMuted ? 0 : volume;
  const filled = shownVolume * 100;

  return (
    <div className="flex w-[180px] shrink-0 items-center justify-end gap-2">
      <button
        type="button"
        aria-label={isMuted ? 'Unmute' : 'Mute'}
        onClick={toggleMute}
        className="p-1.5 text-[var(--text-secondary)]"
      >
        <VolumeGlyph shownVolume={shownVolume} />
      </button>
      <input
        type="range"
        aria-label="Volume"
        aria-valuetext={volumeText(filled)}
        min={0}
        max={1}
        step={0.01}
        value={shownVolume}
        onChange={(event) => setVolume(Number(event.currentTarget.value))}
        className={`w-24 ${sliderClassName}`}
        style={{ background: filledTrack(filled) }}
      />
      <span className="w-8 text-right font-mono text-[10px] text-[var(--text-tertiary)]">
        {Math.round(filled)}%
      </span>
    </div>
  );
}
