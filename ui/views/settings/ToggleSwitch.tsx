interface ToggleSwitchProps {
  label: string;
  checked: boolean;
  onToggle(): void;
}

/** The settings page's on/off switch. */
export function ToggleSwitch({ label, checked, onToggle }: ToggleSwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={label}
      onClick={onToggle}
      className="relative h-6 w-11 shrink-0 rounded-full transition-colors duration-300"
      style={{ background: checked ? 'var(--saffron)' : 'var(--border-accent)' }}
    >
      <span
        className="absolute top-0.5 h-5 w-5 rounded-full bg-white shadow-md transition-all duration-300"
        style={{ left: checked ? 22 : 2 }}
      />
    </button>
  );
}
