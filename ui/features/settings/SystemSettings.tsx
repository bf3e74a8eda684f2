import {
  BellRing,
  Keyboard,
  MessageSquareText,
  Power,
  Rewind,
  RefreshCw,
  Trash2,
  type LucideIcon,
} from 'lucide-preact';
import type { ReactNode } from 'react';
import { SectionHeading } from '../../shared/SectionHeading';
import { AnnounceSongsSwitch, KeyboardShortcutsSwitch } from './AccessibilitySwitches';
import { AutoStartSwitch } from './AutoStartSwitch';
import { PauseAndRewindSwitch } from './PauseAndRewindSwitch';
import { ReconnectSwitch } from './ReconnectSwitch';
import { cardClassName, tileClassName } from './card-style';
import { SongNotificationsSwitch } from './SongNotificationsSwitch';

interface SettingRowProps {
  name: string;
  explanation: string;
  icon: LucideIcon;
  iconColor: string;
  tileBackground: string;
  control: ReactNode;
}

function SettingRow({
  name,
  explanation,
  icon: Icon,
  iconColor,
  tileBackground,
  control,
}: SettingRowProps) {
  return (
    <div className={`${cardClassName} flex items-center justify-between`}>
      <div className="flex items-center gap-3">
        <span className={tileClassName} style={{ background: tileBackground }}>
          <Icon size={16} color={iconColor} />
        </span>
        <div>
          <p className="text-sm font-medium text-[var(--text-primary)]">{name}</p>
          <p className="text-xs text-[var(--text-tertiary)]">{explanation}</p>
        </div>
      </div>
      {control}
    </div>
  );
}

// The stores keep their values; the stored preferences are gone at the next start.
function clearStoredPreferences() {
  window.localStorage.clear();
}

// The rows whose control is an on/off switch.
const switchRows = [
  {
    name: 'Start with System',
    explanation: 'Launch when your computer starts',
    icon: Power,
    iconColor: 'var(--saffron)',
    tileBackground: 'var(--tag-bg)',
    Switch: AutoStartSwitch,
  },
  {
    name: 'Reconnect automatically',
    explanation: 'Resume the stream after a drop',
    icon: RefreshCw,
    iconColor: 'var(--saffron)',
    tileBackground: 'var(--tag-bg)',
    Switch: ReconnectSwitch,
  },
  {
    name: 'Song notifications',
    explanation: 'Show each new song while the player is in the background',
    icon: BellRing,
    iconColor: 'var(--gold)',
    tileBackground: 'rgba(212,168,83,0.12)',
    Switch: SongNotificationsSwitch,
  },
  {
    name: 'Pause and rewind',
    explanation: 'Keep the last minutes of the stream to pause, rewind and catch up',
    icon: Rewind,
    iconColor: 'var(--saffron)',
    tileBackground: 'var(--tag-bg)',
    Switch: PauseAndRewindSwitch,
  },
  {
    name: 'Keyboard shortcuts',
    explanation: 'Space or K plays and pauses, M mutes, ↑ and ↓ in the player bar set the volume',
    icon: Keyboard,
    iconColor: 'var(--saffron)',
    tileBackground: 'var(--tag-bg)',
    Switch: KeyboardShortcutsSwitch,
  },
  {
    name: 'Announce new songs',
    explanation: 'Screen readers say each new title on air',
    icon: MessageSquareText,
    iconColor: 'var(--gold)',
    tileBackground: 'rgba(212,168,83,0.12)',
    Switch: AnnounceSongsSwitch,
  },
];

export function SystemSettings() {
  return (
    <section>
      <SectionHeading>System</SectionHeading>
      <div className="flex flex-col gap-2">
        {switchRows.map(({ Switch, ...row }) => (
          <SettingRow key={row.name} {...row} control={<Switch />} />
        ))}
        <SettingRow
          name="Clear Cache"
          explanation="Free up storage space"
          icon={Trash2}
          iconColor="#EF4444"
          tileBackground="rgba(239,68,68,0.1)"
          control={
            <button
              type="button"
              onClick={clearStoredPreferences}
              className="rounded-lg border border-[#EF4444]/20 px-3 py-1.5 text-xs text-[var(--red-text)] transition-colors duration-150 hover:bg-[#EF4444]/10"
            >
              Clear
            </button>
          }
        />
      </div>
    </section>
  );
}
