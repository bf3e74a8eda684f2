import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { SettingSwitch } from './SettingSwitch';

export function PauseAndRewindSwitch() {
  const on = useUiPreferencesStore((state) => state.pauseAndRewind);
  const setPauseAndRewind = useUiPreferencesStore((state) => state.setPauseAndRewind);
  return <SettingSwitch label="Pause and rewind" on={on} onToggle={() => setPauseAndRewind(!on)} />;
}
