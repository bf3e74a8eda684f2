import { Bell } from 'lucide-preact';
import { useState } from 'react';
import type { PromotionNotice } from '../../core/station/promotions-feed';
import { PauseToggle } from '../../shared/PauseToggle';

const NOTICE_SEPARATOR = '   •   ';
/**
 * The line holds its text twice so that the marquee's jump back at half its width is invisible;
 * the repeat is an element of its own, left out where the line stands still (reduced motion) and
 * by screen readers.
 */
const LOOP_GAP = '      ';

/**
 * The notices' moving line. It stops under the pointer or the focus, and its pause button stops
 * it until pressed again; where the line stands still anyway (reduced motion) the button is left
 * out.
 */
export function NoticesTicker({ notices }: { notices: PromotionNotice[] }) {
  const [paused, setPaused] = useState(false);
  if (notices.length === 0) return null;
  const text = notices.map((notice) => notice.text).join(NOTICE_SEPARATOR);
  return (
    <div
      data-paused={paused || undefined}
      // First on the screen, after the now-playing card in the Tab order: the page's play button
      // stays the first stop after "Skip to content".
      className="marquee-band order-first flex shrink-0 items-center gap-2 overflow-hidden rounded-lg border border-saffron-500/20 bg-[var(--tag-bg)] px-3 py-1"
    >
      <Bell size={12} className="shrink-0 text-[var(--saffron)]" />
      <div className="marquee-container flex-1">
        <span className="marquee-text text-xs text-[var(--text-secondary)]">
          {text}
          <span className="marquee-repeat" aria-hidden="true">
            {LOOP_GAP + text}
          </span>
        </span>
      </div>
      <PauseToggle
        label="Pause notices"
        paused={paused}
        onToggle={() => setPaused(!paused)}
        className="flex h-6 w-6 shrink-0 items-center justify-center rounded-md text-[var(--text-secondary)] hover:bg-saffron-500/10 motion-reduce:hidden"
      />
    </div>
  );
}
