import { devUnlockTapCount } from '../../core/station/station';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { unlockHint } from './version-button-text';

/** The version, which also unlocks the developer options after enough taps. */
export function VersionButton({ version }: { version: string }) {
  const devModeUnlocked = useUiPreferencesStore((state) => state.devModeUnlocked);
  const devTapCount = useUiPreferencesStore((state) => state.devTapCount);
  const tapVersion = useUiPreferencesStore((state) => state.tapVersion);

  return (
    <button type="button" onClick={tapVersion} className="select-none text-xs">
      {devModeUnlocked ? (
        <span className="text-[var(--saffron-text)]">⚙ Version {version} · Dev mode active</span>
      ) : (
        <span className="text-[var(--text-tertiary)]">
          Version {version}
          {devTapCount > 0 && (
            <span className="ml-2 opacity-40">{unlockHint(devUnlockTapCount - devTapCount)}</span>
          )}
        </span>
      )}
    </button>
  );
}
