import { LayoutGrid } from 'lucide-preact';
import { OptionCard } from './OptionCard';
import type { DeveloperChoice } from './developer-choices';
import { saffron } from '../../styles/accent';

interface DeveloperChoiceCardProps<Value extends string> {
  title: string;
  explanation: string;
  choices: DeveloperChoice<Value>[];
  selected: string;
  activeLabel: string;
  onSelect: (value: Value) => void;
}

/** A developer setting: its choices as option cards and the name of the one in force. */
export function DeveloperChoiceCard<Value extends string>({
  title,
  explanation,
  choices,
  selected,
  activeLabel,
  onSelect,
}: DeveloperChoiceCardProps<Value>) {
  return (
    <div
      className="flex flex-col gap-3 rounded-xl bg-[var(--bg-card)] p-4"
      style={{ border: `1px solid ${saffron(0.2)}` }}
    >
      <div className="flex items-center gap-2">
        <LayoutGrid size={14} color="var(--saffron)" />
        <h3 className="text-sm font-semibold text-[var(--text-primary)]">{title}</h3>
      </div>
      <p className="text-xs leading-relaxed text-[var(--text-tertiary)]">{explanation}</p>
      <div className="mt-1 flex flex-col gap-2">
        {choices.map((choice) => (
          <OptionCard
            key={choice.value}
            active={selected === choice.value}
            icon={choice.icon}
            label={choice.label}
            description={choice.description}
            onClick={() => onSelect(choice.value)}
          />
        ))}
      </div>
      <div className="mt-1 flex items-center gap-2">
        <span className="text-[10px] uppercase tracking-[0.05em] text-[var(--text-tertiary)]">
          Active:
        </span>
        <span
          data-testid="active-choice"
          className="rounded-full bg-[var(--tag-bg)] px-2 py-0.5 text-[10px] font-semibold text-[var(--saffron-text)]"
        >
          {activeLabel}
        </span>
      </div>
    </div>
  );
}
