import { RotateCcw, RotateCw } from 'lucide-preact';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { skipSeconds } from './time-shift-text';

/** "Back 15 s" or "Forward 15 s" in the kept window; Forward stops at live. */
export function SkipButton({ direction }: { direction: 'back' | 'forward' }) {
  const seekBy = usePlaybackStore((state) => state.seekBy);
  const label = direction === 'back' ? `Back ${skipSeconds} s` : `Forward ${skipSeconds} s`;
  const Icon = direction === 'back' ? RotateCcw : RotateCw;
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      onClick={() => seekBy(direction === 'back' ? -skipSeconds : skipSeconds)}
      className="relative flex h-9 w-9 shrink-0 items-center justify-center rounded-full text-[var(--text-secondary)] transition-colors duration-150 hover:bg-[var(--tag-bg)] hover:text-[var(--text-primary)]"
    >
      <Icon size={22} strokeWidth={1.6} aria-hidden="true" />
      <span className="absolute text-[8px] font-bold" aria-hidden="true">
        {skipSeconds}
      </span>
    </button>
  );
}
