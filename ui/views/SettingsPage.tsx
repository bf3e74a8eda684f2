import { useUiPreferencesStore } from '../core/ui-preferences-store';
import { AboutSection } from './settings/AboutSection';
import { ContactDetails } from './settings/ContactDetails';
import { DeveloperOptions } from './settings/DeveloperOptions';
import { SocialLinks } from './settings/SocialLinks';
import { SystemSettings } from './settings/SystemSettings';

export function SettingsPage() {
  const devModeUnlocked = useUiPreferencesStore((state) => state.devModeUnlocked);

  return (
    <div className="scrollbar-hide flex h-full flex-col gap-6 overflow-y-auto p-6">
      <header>
        <h2 className="font-display text-xl font-semibold tracking-wide text-[var(--text-heading)]">
          Settings
        </h2>
        <p className="mt-0.5 text-sm text-[var(--text-tertiary)]">
          Customize your listening experience
        </p>
      </header>
      <SystemSettings />
      <ContactDetails />
      <SocialLinks />
      {devModeUnlocked && <DeveloperOptions />}
      <AboutSection />
    </div>
  );
}
