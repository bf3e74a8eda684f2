import { useEffect, useState } from 'react';

/** Start-at-login; the switch moves only once the host confirms the change. */
export function AutoStartSwitch() {
  const [enabled, setEnabled] = useState(false);

  useEffect(() => {
    void window.electronAPI?.getAutoStart().then(setEnabled);
  }, []);

  const toggle = async () => {
    const wanted = !enabled;
    if ((await window.electronAPI?.setAutoStart(wanted)) === true) setEnabled(wanted);
  };

  return (
    <button
      type="button"
      role="switch"
      aria-checked={enabled}
      aria-label="Start with System"
      onClick={() => void toggle()}
      className="relative h-6 w-11 shrink-0 rounded-full transition-colors duration-300"
      style={{ background: enabled ? 'var(--saffron)' : 'var(--border-accent)' }}
    >
      <span
        className="absolute top-0.5 h-5 w-5 rounded-full bg-white shadow-md transition-all duration-300"
        style={{ left: enabled ? 22 : 2 }}
      />
    </button>
  );
}
