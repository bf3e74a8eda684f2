/** Where a switch sits: the settings page's themed rows, or the player's dark dialogs. */
export type SwitchLook = 'setting' | 'dialog';

interface SwitchProps {
  label: string;
  on: boolean;
  onToggle(): void;
  look: SwitchLook;
}

const trackColours: Record<SwitchLook, { on: string; off: string }> = {
  // Off, the track is as dark (or light) as a text: its knob and its edge must show at 3:1.
  setting: { on: 'bg-[var(--saffron)]', off: 'bg-[var(--text-tertiary)]' },
  // The dark dialogs' colours follow no theme.
  dialog: { on: 'bg-saffron-500', off: 'bg-white/10' },
};

/**
 * An on/off switch. In a settings row it is the control at the row's right (the row shows the
 * label); in a dark dialog it is a row of its own, its label beside it.
 */
export function Switch({ label, on, onToggle, look }: SwitchProps) {
  const colours = trackColours[look];
  const track = (
    <button
      type="button"
      role="switch"
      aria-checked={on}
      aria-label={label}
      onClick={onToggle}
      className={`relative h-6 w-11 shrink-0 rounded-full transition-colors duration-300 ${
        on ? colours.on : colours.off
      }`}
    >
      <span
        className="absolute top-0.5 h-5 w-5 rounded-full bg-white shadow-md transition-all duration-300"
        style={{ left: on ? 22 : 2 }}
      />
    </button>
  );
  if (look === 'setting') return track;
  return (
    <div className="flex items-center justify-between">
      <span className="text-sm font-medium text-white/60">{label}</span>
      {track}
    </div>
  );
}
