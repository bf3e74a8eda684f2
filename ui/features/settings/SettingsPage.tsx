import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { AboutSection } from './AboutSection';
import { ContactDetails } from './ContactDetails';
import { DeveloperOptions } from './DeveloperOptions';
import { SocialLinks } from './SocialLinks';
import { SystemSettings } from './SystemSettings';

export function SettingsPage() {
  const devModeUnlocked = useUiPreferencesStore((state) => state.devModeUnlocked);

  return (
    <div className="scrollbar-hide flex h-full flex-col gap-6 overflow-y-auto p-6">
      <header>
        <h1 className="font-display text-xl font-semibold tracking-wide text-[var(--text-heading)]">
          Settings
        </h1>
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
