import type { LucideIcon } from 'lucide-preact';

interface PageHeaderProps {
  title: string;
  subtitle: string;
  actionLabel: string;
  actionIcon: LucideIcon;
  onAction: () => void;
}

export function PageHeader({
  title,
  subtitle,
  actionLabel,
  actionIcon: ActionIcon,
  onAction,
}: PageHeaderProps) {
  return (
    <div className="mb-5 flex items-center justify-between">
      <div>
        <h1 className="font-display text-xl font-semibold tracking-wide text-[var(--text-heading)]">
          {title}
        </h1>
        <p className="mt-0.5 text-sm text-[var(--text-tertiary)]">{subtitle}</p>
      </div>
      <button
        type="button"
        onClick={onAction}
        className="flex items-center gap-2 rounded-lg border border-[var(--border)] bg-[var(--bg-card)] px-3 py-1.5 text-xs text-[var(--text-secondary)] transition-colors duration-150"
      >
        <ActionIcon size={12} />
        {actionLabel}
      </button>
    </div>
  );
}
