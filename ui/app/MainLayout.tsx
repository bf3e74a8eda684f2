import { HistoryPage } from '../features/history';
import { HomePage } from '../features/home';
import { PartBoundary } from '../shared/PartBoundary';
import { PlayerBar } from '../features/player';
import { SchedulePage } from '../features/schedule';
import { SettingsPage } from '../features/settings';
import { Sidebar } from '../features/sidebar';
import { SleepTimerDialog } from '../features/sleep-timer';
import { AlarmDialog } from '../features/alarm';
import { TitleBar } from '../features/title-bar';
import { useUiPreferencesStore } from '../core/preferences/ui-preferences-store';
import { useKeyboardShortcuts } from './keyboard-shortcuts';
import { SkipLink, pageAreaId } from './SkipLink';

function pageFor(tab: string) {
  switch (tab) {
    case 'schedule':
      return SchedulePage;
    case 'history':
      return HistoryPage;
    case 'settings':
      return SettingsPage;
    default:
      return HomePage;
  }
}

export function MainLayout() {
  const activeTab = useUiPreferencesStore((state) => state.activeTab);
  const showSleepModal = useUiPreferencesStore((state) => state.showSleepModal);
  const showAlarmModal = useUiPreferencesStore((state) => state.showAlarmModal);
  const Page = pageFor(activeTab);
  useKeyboardShortcuts();

  return (
    <div className="grain-overlay flex h-full w-full flex-col overflow-clip bg-[var(--bg-main)]">
      <SkipLink />
      <TitleBar />
      {/* Clipped, so a sidebar taller than the window does not show through the player bar. */}
      <div className="relative z-10 flex min-h-0 flex-1 overflow-clip">
        <PartBoundary part="sidebar">
          <Sidebar />
        </PartBoundary>
        <main
          id={pageAreaId}
          tabIndex={-1}
          className="scrollbar-hide min-w-0 flex-1 overflow-y-auto overflow-x-hidden focus:outline-none"
        >
          {/* Keyed by tab: every selection creates the page afresh, so its opening actions run
              again, and a page that failed is tried again when it is chosen again. */}
          <PartBoundary key={activeTab} part={`${activeTab} page`}>
            <Page />
          </PartBoundary>
        </main>
      </div>
      <PartBoundary part="player bar" className="h-[72px] shrink-0 border-t border-[var(--border)]">
        <PlayerBar />
      </PartBoundary>
      {showSleepModal && (
        <PartBoundary part="sleep timer">
          <SleepTimerDialog />
        </PartBoundary>
      )}
      {showAlarmModal && (
        <PartBoundary part="alarm">
          <AlarmDialog />
        </PartBoundary>
      )}
    </div>
  );
}
