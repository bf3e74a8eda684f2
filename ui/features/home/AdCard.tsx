import { ExternalLink } from 'lucide-preact';
import type { PromotionAd } from '../../core/station/promotions-feed';
import { LazyImage } from '../../shared/LazyImage';

export function AdCard({ ad }: { ad: PromotionAd }) {
  const { linkUrl } = ad;
  return (
    <div className="flex items-center gap-3 rounded-xl border border-[var(--border)] bg-[var(--bg-card)] p-3">
      {ad.imageUrl && (
        <div className="h-14 w-14 shrink-0 overflow-hidden rounded-lg bg-[var(--surface-3)]">
          <LazyImage src={ad.imageUrl} alt={ad.title} className="h-full w-full object-cover" />
        </div>
      )}
      <div className="min-w-0 flex-1">
        <p className="truncate text-sm font-medium text-[var(--text-primary)]">{ad.title}</p>
        {ad.description && (
          <p className="mt-0.5 line-clamp-2 text-xs text-[var(--text-tertiary)]">
            {ad.description}
          </p>
        )}
      </div>
      {linkUrl && (
        <button
          type="button"
          onClick={() => window.electronAPI?.openExternal(linkUrl)}
          className="flex shrink-0 items-center gap-1.5 rounded-lg border border-saffron-500/20 bg-[var(--tag-bg)] px-3 py-1.5 text-xs font-medium text-[var(--saffron-text)]"
        >
          {ad.buttonLabel || 'Learn More'}
          <ExternalLink size={10} />
        </button>
      )}
    </div>
  );
}
