import { act, render, screen } from '@testing-library/preact';
import { useEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useUiPreferencesStore } from '../core/preferences/ui-preferences-store';
import { holdAnimationFrames } from '../test/animation-frames';
import { MainLayout } from './MainLayout';

const openings = vi.hoisted(() => [] as string[]);

// Stand-in pages that note each time they are created.
vi.mock('../features/home', () => ({ HomePage: () => <StubPage name="home" /> }));
vi.mock('../features/schedule', () => ({
  SchedulePage: () => <StubPage name="schedule" />,
}));
vi.mock('../features/history', () => ({
  HistoryPage: () => <StubPage name="history" />,
}));
vi.mock('../features/settings', () => ({
  SettingsPage: () => <StubPage name="settings" />,
}));
vi.mock('../features/sleep-timer', () => ({
  SleepTimerDialog: () => <div role="dialog" />,
}));

function StubPage({ name }: { name: string }) {
  useEffect(() => {
    openings.push(name);
  }, [name]);
  return <p>{name} page</p>;
}

const initialPreferences = useUiPreferencesStore.getState();
const selectTab = (tab: string) =>
  act(() => useUiPreferencesStore.setState({ activeTab: tab as 'home' }));

beforeEach(() => {
  holdAnimationFrames();
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
  openings.length = 0;
});

afterEach(() => {
  vi.restoreAllMocks();
  useUiPreferencesStore.setState(initialPreferences, true);
});

describe('MainLayout', () => {
  it.each([
    ['home', 'home'],
    ['schedule', 'schedule'],
    ['history', 'history'],
    ['settings', 'settings'],
    ['unknown', 'home'],
  ])('tab "%s" shows only the %s page', (tab, page) => {
    useUiPreferencesStore.setState({ activeTab: tab as 'home' });
    render(<MainLayout />);
    expect(screen.getAllByText(/ page$/).map((element) => element.textContent)).toEqual([
      `${page} page`,
    ]);
  });

  it('creates the page afresh on every selection', () => {
    render(<MainLayout />);
    selectTab('history');
    selectTab('home');
    selectTab('history');
    expect(openings).toEqual(['home', 'history', 'home', 'history']);
  });

  it('shows the sleep-timer dialog only while it is open', () => {
    render(<MainLayout />);
    expect(screen.queryByRole('dialog')).toBeNull();
    act(() => useUiPreferencesStore.setState({ showSleepModal: true }));
    expect(screen.getByRole('dialog')).toBeTruthy();
    act(() => useUiPreferencesStore.setState({ showSleepModal: false }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
