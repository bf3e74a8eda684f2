import { useEffect, useRef, useState } from 'react';
import { Switch } from '../../shared/Switch';

/** Start-at-login; the switch moves only once the host confirms the change. */
export function AutoStartSwitch() {
  const [enabled, setEnabled] = useState(false);
  // Once the host confirmed a change, a late answer to the first question is out of date.
  const changeConfirmed = useRef(false);

  useEffect(() => {
    void window.electronAPI?.getAutoStart().then((answer) => {
      if (!changeConfirmed.current) setEnabled(answer);
    });
  }, []);

  const toggle = async () => {
    const wanted = !enabled;
    if ((await window.electronAPI?.setAutoStart(wanted)) !== true) return;
    changeConfirmed.current = true;
    setEnabled(wanted);
  };

  return (
    <Switch look="setting" label="Start with System" on={enabled} onToggle={() => void toggle()} />
  );
}
