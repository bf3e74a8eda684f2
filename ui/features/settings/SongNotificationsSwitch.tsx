import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { Switch } from '../../shared/Switch';

export function SongNotificationsSwitch() {
  const on = useUiPreferencesStore((state) => state.songNotifications);
  const setSongNotifications = useUiPreferencesStore((state) => state.setSongNotifications);
  return (
    <Switch
      look="setting"
      label="Song notifications"
      on={on}
      onToggle={() => setSongNotifications(!on)}
    />
  );
}
