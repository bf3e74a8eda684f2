import { Bell } from 'lucide-preact';
import type { PromotionNotice } from '../../core/station/promotions-feed';

const NOTICE_SEPARATOR = '   •   ';
/**
 * The line holds its text twice so that the marquee's jump back at half its width is invisible;
 * the repeat is an element of its own, left out where the line stands still (reduced motion) and
 * by screen readers.
 */
const LOOP_GAP = '      ';

export function NoticesTicker({ notices }: { notices: PromotionNotice[] }) {
  if (notices.length === 0) return null;
  const text = notices.map((notice) => notice.text).join(NOTICE_SEPARATOR);
  return (
    <div className="flex items-center gap-2 overflow-hidden rounded-lg border border-saffron-500/20 bg-[var(--tag-bg)] px-3 py-2">
      <Bell size={12} className="shrink-0 text-[var(--saffron)]" />
      <div className="marquee-container flex-1">
        <span className="marquee-text text-xs text-[var(--text-secondary)]">
          {text}
          <span className="marquee-repeat" aria-hidden="true">
            {LOOP_GAP + text}
          </span>
        </span>
      </div>
    </div>
  );
}
