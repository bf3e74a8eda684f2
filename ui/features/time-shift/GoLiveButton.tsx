import { Radio } from 'lucide-preact';
import { usePlaybackStore } from '../../core/playback/playback-store';

const looks = {
  bar: 'gap-1 rounded-full border border-[var(--border-accent)] px-2.5 py-0.5 text-[11px] font-semibold text-[var(--saffron-text)] hover:bg-[var(--tag-bg)]',
  card: 'gap-1.5 rounded-full border border-[var(--border-accent)] px-3 py-1 text-xs font-semibold text-[var(--saffron-text)] hover:bg-[var(--tag-bg)]',
  // The pill is drawn small; an invisible band 24 px high around it takes the pointer.
  mini: "relative before:absolute before:inset-x-0 before:top-1/2 before:h-6 before:-translate-y-1/2 before:content-[''] gap-[3px] rounded-[5px] bg-[rgba(255,255,255,0.08)] px-[6px] py-[3px] text-[9px] font-bold text-[#fbbf77] hover:bg-[rgba(255,255,255,0.16)]",
} as const;

/** Jumps what is heard to the live edge. */
export function GoLiveButton({ look }: { look: keyof typeof looks }) {
  const goLive = usePlaybackStore((state) => state.goLive);
  return (
    <button
      type="button"
      onClick={goLive}
      className={`flex shrink-0 items-center uppercase tracking-wider ${looks[look]}`}
    >
      <Radio size={look === 'mini' ? 10 : 12} aria-hidden="true" />
      Go Live
    </button>
  );
}
