import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { Switch } from '../../shared/Switch';

export function KeyboardShortcutsSwitch() {
  const on = useUiPreferencesStore((state) => state.keyboardShortcuts);
  const setKeyboardShortcuts = useUiPreferencesStore((state) => state.setKeyboardShortcuts);
  return (
    <Switch
      look="setting"
      label="Keyboard shortcuts"
      on={on}
      onToggle={() => setKeyboardShortcuts(!on)}
    />
  );
}

export function AnnounceSongsSwitch() {
  const on = useUiPreferencesStore((state) => state.announceSongs);
  const setAnnounceSongs = useUiPreferencesStore((state) => state.setAnnounceSongs);
  return (
    <Switch
      look="setting"
      label="Announce new songs"
      on={on}
      onToggle={() => setAnnounceSongs(!on)}
    />
  );
}
