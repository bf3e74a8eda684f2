import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { Switch } from '../../shared/Switch';

export function PauseAndRewindSwitch() {
  const on = useUiPreferencesStore((state) => state.pauseAndRewind);
  const setPauseAndRewind = useUiPreferencesStore((state) => state.setPauseAndRewind);
  return (
    <Switch
      look="setting"
      label="Pause and rewind"
      on={on}
      onToggle={() => setPauseAndRewind(!on)}
    />
  );
}
