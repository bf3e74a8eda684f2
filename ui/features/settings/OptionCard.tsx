import type { LucideIcon } from 'lucide-preact';
import { tileClassName } from './card-style';
import { saffron } from '../../styles/accent';

interface OptionCardProps {
  active: boolean;
  icon: LucideIcon;
  label: string;
  description: string;
  onClick: () => void;
}

/** One selectable choice among the developer options. */
export function OptionCard({ active, icon: Icon, label, description, onClick }: OptionCardProps) {
  return (
    <button
      type="button"
      aria-pressed={active}
      onClick={onClick}
      className="flex w-full items-start gap-3 rounded-xl p-4 text-left transition-all duration-200"
      style={{
        background: active ? saffron(0.1) : 'var(--bg-card)',
        border: `1.5px solid ${active ? saffron(0.45) : 'var(--border)'}`,
      }}
    >
      <span
        className={`${tileClassName} mt-0.5`}
        style={{ background: active ? saffron(0.18) : 'var(--surface-3)' }}
      >
        <Icon size={16} color={active ? 'var(--saffron)' : 'var(--text-tertiary)'} />
      </span>
      <span className="min-w-0 flex-1">
        <span
          className="block text-sm font-semibold"
          style={{ color: active ? 'var(--saffron)' : 'var(--text-primary)' }}
        >
          {label}
        </span>
        <span className="mt-0.5 block text-xs leading-relaxed text-[var(--text-tertiary)]">
          {description}
        </span>
      </span>
      <span
        className="mt-1.5 h-2 w-2 shrink-0 rounded-full"
        style={{ background: active ? 'var(--saffron)' : 'var(--border-accent)' }}
      />
    </button>
  );
}
