import { Volume1, Volume2, VolumeX } from 'lucide-preact';
import { usePlaybackStore } from '../../core/playback/playback-store';

const SLIDER_CLASS = [
  'h-1 w-24 cursor-pointer appearance-none rounded-full',
  '[&::-webkit-slider-thumb]:h-3 [&::-webkit-slider-thumb]:w-3 [&::-webkit-slider-thumb]:appearance-none',
  '[&::-webkit-slider-thumb]:rounded-full [&::-webkit-slider-thumb]:bg-saffron-400 [&::-webkit-slider-thumb]:shadow',
  '[&::-webkit-slider-thumb]:transition-transform [&::-webkit-slider-thumb]:duration-150',
  '[&::-webkit-slider-thumb:hover]:[transform:scale(1.25)]',
].join(' ');

function VolumeGlyph({ shownVolume }: { shownVolume: number }) {
  if (shownVolume === 0) return <VolumeX size={16} />;
  if (shownVolume < 0.5) return <Volume1 size={16} />;
  return <Volume2 size={16} />;
}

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
        min={0}
        max={1}
        step={0.01}
        value={shownVolume}
        onChange={(event) => setVolume(Number(event.currentTarget.value))}
        className={SLIDER_CLASS}
        style={{
          background: `linear-gradient(to right, var(--saffron) 0%, var(--saffron) ${filled}%, var(--border-accent) ${filled}%, var(--border-accent) 100%)`,
        }}
      />
      <span className="w-8 text-right font-mono text-[10px] text-[var(--text-tertiary)]">
        {Math.round(filled)}%
      </span>
    </div>
  );
}
