interface SettingSwitchProps {
  label: string;
  on: boolean;
  onToggle(): void;
}

/** The on/off switch at the right of a settings row. */
export function SettingSwitch({ label, on, onToggle }: SettingSwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={on}
      aria-label={label}
      onClick={onToggle}
      className="relative h-6 w-11 shrink-0 rounded-full transition-colors duration-300"
      // Off, the track is as dark (or light) as a text: its knob and its edge must show at 3:1.
      style={{ background: on ? 'var(--saffron)' : 'var(--text-tertiary)' }}
    >
      <span
        className="absolute top-0.5 h-5 w-5 rounded-full bg-white shadow-md transition-all duration-300"
        style={{ left: on ? 22 : 2 }}
      />
    </button>
  );
}
