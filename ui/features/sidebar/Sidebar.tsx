import {
  AlarmClock,
  BellOff,
  Calendar,
  Cloud,
  Globe,
  History,
  type LucideIcon,
  Moon,
  PictureInPicture2,
  Radio,
  Settings,
  Smartphone,
  Sun,
} from 'lucide-preact';
import type { ReactNode } from 'react';
import { alarmTimeText } from '../../core/alarm/alarm-schedule';
import { useAlarmStore } from '../../core/alarm/alarm-store';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { defaultRemoteConfig } from '../../core/station/remote-config-store';
import { type ActiveTab, useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { FacebookIcon, InstagramIcon } from '../../shared/brand-icons';
import { appName, stationNameSinhala } from '../../core/station/station';

export const navItems: { id: ActiveTab; label: string; icon: LucideIcon }[] = [
  { id: 'home', label: 'Now Playing', icon: Radio },
  { id: 'schedule', label: 'Schedule', icon: Calendar },
  { id: 'history', label: 'History', icon: History },
  { id: 'settings', label: 'Settings', icon: Settings },
];

// The built-in addresses on purpose: a configuration fetched from the network does not move these links.
const { social } = defaultRemoteConfig;
const socialLinks: { label: string; icon: LucideIcon; url: string }[] = [
  { label: 'Website', icon: Globe, url: social.website },
  { label: 'Facebook', icon: FacebookIcon, url: social.facebook },
  { label: 'Instagram', icon: InstagramIcon, url: social.instagram },
  { label: 'Android App', icon: Smartphone, url: social.googlePlay },
  { label: 'Hosting By', icon: Cloud, url: social.hosting },
];

export const dndTooltip = 'Silences song notifications while on';

const ROW_BUTTON = 'flex w-full items-center gap-3 rounded-lg px-3 py-2.5 text-sm font-medium';
const IDLE = 'text-[var(--text-secondary)]';

export function Sidebar() {
  return (
    // At the default window height the column is taller than the band, so it scrolls to keep
    // the last links reachable; its thin scroll bar shows that it does.
    // The column is only layout (role none): its landmark is the navigation that fills it.
    <aside
      role="none"
      className="sidebar-bg flex w-[200px] shrink-0 flex-col overflow-y-auto border-r border-[var(--border)] bg-[var(--bg-sidebar)]"
    >
      <nav aria-label="Sidebar" className="flex flex-1 flex-col">
        <BrandBlock />
        <div className="flex flex-1 flex-col gap-0.5 px-3 py-2">
          <SectionLabel spacing="mb-1.5">Menu</SectionLabel>
          <MenuEntries />
          <Divider />
          <SectionLabel spacing="mb-1.5">Controls</SectionLabel>
          <ControlButtons />
          <Divider />
          <ThemeSwitch />
        </div>
        <div className="flex flex-col gap-1 px-3 pb-4">
          <div className="mb-2 h-px bg-[var(--border)]" />
          <SectionLabel spacing="mb-1">Socials</SectionLabel>
          {socialLinks.map(({ label, icon: Icon, url }) => (
            <button
              type="button"
              key={label}
              onClick={() => window.electronAPI?.openExternal(url)}
              className={`flex w-full items-center gap-3 rounded-lg px-3 py-2 text-xs ${IDLE}`}
            >
              <Icon size={14} />
              {label}
            </button>
          ))}
        </div>
      </nav>
    </aside>
  );
}

function BrandBlock() {
  return (
    <div className="flex items-center gap-3 p-5 pb-3">
      <img src="./assets/icon.png" alt={appName} className="h-10 w-10 rounded-full shadow-lg" />
      <div>
        <p lang="si" className="text-sm font-semibold leading-tight text-[var(--text-primary)]">
          {stationNameSinhala}
        </p>
        <p className="text-[10px] uppercase tracking-wide text-[var(--text-tertiary)]">
          Online Radio
        </p>
      </div>
    </div>
  );
}

// The labels and dividers sit in stacks whose own gap (2 px among the controls, 4 px among the
// links) adds to their margins: 8 px under a label and 12 px around a divider in all.
function SectionLabel({ children, spacing }: { children: ReactNode; spacing: string }) {
  return (
    <p
      className={`${spacing} pl-3 text-[10px] font-semibold uppercase tracking-[0.1em] text-[var(--text-tertiary)]`}
    >
      {children}
    </p>
  );
}

function Divider() {
  return <div className="my-2.5 h-px bg-[var(--border)]" />;
}

function MenuEntries() {
  const activeTab = useUiPreferencesStore((state) => state.activeTab);
  const setActiveTab = useUiPreferencesStore((state) => state.setActiveTab);
  return (
    <>
      {navItems.map(({ id, label, icon: Icon }) => (
        <button
          type="button"
          key={id}
          onClick={() => setActiveTab(id)}
          className={`${ROW_BUTTON} transition-all duration-200 ${
            id === activeTab ? 'bg-saffron-500/[0.12] text-[var(--saffron-text)]' : IDLE
          }`}
        >
          <Icon size={17} />
          {label}
          {id === 'home' && (
            <span className="ml-auto h-1.5 w-1.5 rounded-full bg-[#EF4444] motion-safe:animate-pulse" />
          )}
        </button>
      ))}
    </>
  );
}

function ControlButtons() {
  const sleepTimer = usePlaybackStore((state) => state.sleepTimer);
  const dndMode = usePlaybackStore((state) => state.dndMode);
  const toggleDnd = usePlaybackStore((state) => state.toggleDnd);
  const setShowSleepModal = useUiPreferencesStore((state) => state.setShowSleepModal);
  const controlClass = (look: string) => `${ROW_BUTTON} transition-all duration-150 ${look}`;
  return (
    <>
      <button
        type="button"
        onClick={() => setShowSleepModal(true)}
        className={controlClass(
          sleepTimer.active ? 'bg-[rgba(212,168,83,0.12)] text-[var(--gold)]' : IDLE,
        )}
      >
        <Moon size={17} />
        Sleep Timer
        {sleepTimer.active && (
          <span className="ml-auto rounded-full bg-[rgba(212,168,83,0.15)] px-1.5 py-0.5 font-mono text-[10px] text-[var(--gold)]">
            {Math.floor(sleepTimer.remainingSeconds / 60)}m
          </span>
        )}
      </button>
      <AlarmEntry controlClass={controlClass} />
      <button
        type="button"
        onClick={toggleDnd}
        aria-pressed={dndMode}
        title={dndTooltip}
        className={controlClass(
          dndMode ? 'bg-[rgba(139,26,26,0.12)] text-[var(--maroon-text)]' : IDLE,
        )}
      >
        <BellOff size={17} />
        Do Not Disturb
      </button>
      <button
        type="button"
        onClick={() => window.electronAPI?.openMiniPlayer()}
        className={controlClass(IDLE)}
      >
        <PictureInPicture2 size={17} />
        Mini Player
      </button>
    </>
  );
}

/** When the alarm rings next, in the entry's tooltip: "Next: Mon 5 Jan, 05:00". */
function nextRingText(at: number | null): string | undefined {
  if (at === null) return undefined;
  const date = new Date(at);
  const part = (option: Intl.DateTimeFormatOptions) => date.toLocaleDateString('en-GB', option);
  const day = `${part({ weekday: 'short' })} ${date.getDate()} ${part({ month: 'short' })}`;
  return `Next: ${day}, ${alarmTimeText(date.getHours() * 60 + date.getMinutes())}`;
}

function AlarmEntry({ controlClass }: { controlClass(look: string): string }) {
  const alarm = useAlarmStore((state) => state.alarm);
  const nextRing = useAlarmStore((state) => state.nextRing);
  const setShowAlarmModal = useUiPreferencesStore((state) => state.setShowAlarmModal);
  return (
    <button
      type="button"
      onClick={() => setShowAlarmModal(true)}
      title={nextRingText(nextRing)}
      className={controlClass(alarm.on ? 'bg-[rgba(212,168,83,0.12)] text-[var(--gold)]' : IDLE)}
    >
      <AlarmClock size={17} />
      Alarm
      {alarm.on && (
        <span className="ml-auto rounded-full bg-[rgba(212,168,83,0.15)] px-1.5 py-0.5 font-mono text-[10px] text-[var(--gold)]">
          {alarmTimeText(alarm.minuteOfDay)}
        </span>
      )}
    </button>
  );
}

function ThemeSwitch() {
  const theme = useUiPreferencesStore((state) => state.theme);
  const toggleTheme = useUiPreferencesStore((state) => state.toggleTheme);
  // An unknown stored theme leaves the window dark (no theme rule matches), so the switch says so.
  const dark = theme !== 'light';
  return (
    <div className="p-3">
      <button
        type="button"
        onClick={toggleTheme}
        className={`${ROW_BUTTON} justify-between border border-[var(--border-accent)] bg-[var(--bg-card)] ${IDLE}`}
      >
        <span className="flex items-center gap-3">
          {dark ? <Moon size={17} /> : <Sun size={17} className="text-[#F59E0B]" />}
          {dark ? 'Dark' : 'Light'}
        </span>
        <span
          className={`relative h-5 w-10 rounded-full transition-colors duration-300 ${
            dark ? 'bg-[var(--saffron)]' : 'bg-[var(--text-tertiary)]'
          }`}
        >
          <span
            className={`absolute top-0.5 h-4 w-4 rounded-full bg-white shadow transition-all duration-300 ${
              dark ? 'left-5' : 'left-0.5'
            }`}
          />
        </span>
      </button>
    </div>
  );
}
