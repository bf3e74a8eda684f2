import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { SettingSwitch } from './SettingSwitch';

export function SongNotificationsSwitch() {
  const on = useUiPreferencesStore((state) => state.songNotifications);
  const setSongNotifications = useUiPreferencesStore((state) => state.setSongNotifications);
  return (
    <SettingSwitch label="Song notifications" on={on} onToggle={() => setSongNotifications(!on)} />
  );
}
