interface DialogSwitchProps {
  label: string;
  on: boolean;
  onToggle(): void;
}

/** A labelled on/off row in the player's dark dialogs, whose colours follow no theme. */
export function DialogSwitch({ label, on, onToggle }: DialogSwitchProps) {
  return (
    <div className="flex items-center justify-between">
      <span className="text-sm font-medium text-white/60">{label}</span>
      <button
        type="button"
        role="switch"
        aria-checked={on}
        aria-label={label}
        onClick={onToggle}
        className={`relative h-6 w-11 shrink-0 rounded-full transition-colors duration-300 ${
          on ? 'bg-saffron-500' : 'bg-white/10'
        }`}
      >
        <span
          className="absolute top-0.5 h-5 w-5 rounded-full bg-white shadow-md transition-all duration-300"
          style={{ left: on ? 22 : 2 }}
        />
      </button>
    </div>
  );
}
