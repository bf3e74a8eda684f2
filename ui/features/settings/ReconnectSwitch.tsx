import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { Switch } from '../../shared/Switch';

export function ReconnectSwitch() {
  const autoReconnect = useUiPreferencesStore((state) => state.autoReconnect);
  const setAutoReconnect = useUiPreferencesStore((state) => state.setAutoReconnect);
  return (
    <Switch
      look="setting"
      label="Reconnect automatically"
      on={autoReconnect}
      onToggle={() => setAutoReconnect(!autoReconnect)}
    />
  );
}
