import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { SettingSwitch } from './SettingSwitch';

export function ReconnectSwitch() {
  const autoReconnect = useUiPreferencesStore((state) => state.autoReconnect);
  const setAutoReconnect = useUiPreferencesStore((state) => state.setAutoReconnect);
  return (
    <SettingSwitch
      label="Reconnect automatically"
      on={autoReconnect}
      onToggle={() => setAutoReconnect(!autoReconnect)}
    />
  );
}
