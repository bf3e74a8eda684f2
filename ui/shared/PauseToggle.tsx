import { Pause, Play } from 'lucide-preact';

interface PauseToggleProps {
  /** Its name, which stays the same; whether it is pressed says whether the motion is held. */
  label: string;
  paused: boolean;
  onToggle(): void;
  className: string;
  iconClassName?: string;
  iconSize?: number;
}

/** The button that holds moving content still until pressed again: it shows Play while held. */
export function PauseToggle({
  label,
  paused,
  onToggle,
  className,
  iconClassName,
  iconSize = 12,
}: PauseToggleProps) {
  const Glyph = paused ? Play : Pause;
  return (
    <button
      type="button"
      aria-label={label}
      aria-pressed={paused}
      onClick={onToggle}
      className={className}
    >
      <Glyph size={iconSize} className={iconClassName} />
    </button>
  );
}
