import { act, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { defaultRemoteConfig, useRemoteConfigStore } from '../../core/station/remote-config-store';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { Sidebar } from './Sidebar';
import { fromStorage } from '../../core/preferences/preference-values';

const initialPlayback = usePlaybackStore.getState();
const initialPreferences = useUiPreferencesStore.getState();
const initialRemoteConfig = useRemoteConfigStore.getState();

const sleepButtonText = () => screen.getByRole('button', { name: /Sleep Timer/ }).textContent;

afterEach(() => {
  usePlaybackStore.getState().cancelSleepTimer();
  usePlaybackStore.setState(initialPlayback, true);
  useUiPreferencesStore.setState(initialPreferences, true);
  useRemoteConfigStore.setState(initialRemoteConfig, true);
  vi.useRealTimers();
  localStorage.clear();
  delete window.electronAPI;
});

describe('Sidebar sleep-timer pill', () => {
  beforeEach(() => vi.useFakeTimers());

  it.each([
    ['no timer shows no pill', () => {}, 0, 'Sleep Timer'],
    [
      '59 seconds left shows 0m',
      () =>
        usePlaybackStore.setState({
          sleepTimer: { active: true, endTime: Date.now() + 59_000, remainingSeconds: 59 },
        }),
      0,
      'Sleep Timer0m',
    ],
    [
      '30 minutes just set shows 30m',
      () => usePlaybackStore.getState().setSleepTimer(30),
      0,
      'Sleep Timer30m',
    ],
    [
      'one second later shows 29m',
      () => usePlaybackStore.getState().setSleepTimer(30),
      1000,
      'Sleep Timer29m',
    ],
  ])('%s', (_case, arrange, elapsedMs, text) => {
    render(<Sidebar />);
    act(arrange);
    act(() => {
      vi.advanceTimersByTime(elapsedMs);
    });
    expect(sleepButtonText()).toBe(text);
  });
});

describe('Sidebar links', () => {
  it.each([
    ['Website', defaultRemoteConfig.social.website],
    ['Facebook', defaultRemoteConfig.social.facebook],
    ['Instagram', defaultRemoteConfig.social.instagram],
    ['Android App', defaultRemoteConfig.social.googlePlay],
    ['Hosting By', defaultRemoteConfig.social.hosting],
  ])('"%s" opens the built-in address even after a remote configuration arrived', (label, url) => {
    const openExternal = vi.fn();
    window.electronAPI = { openExternal } as unknown as typeof window.electronAPI;
    useRemoteConfigStore.setState({
      social: { website: 'x', facebook: 'x', instagram: 'x', googlePlay: 'x', hosting: 'x' },
      source: 'remote',
    });
    render(<Sidebar />);
    fireEvent.click(screen.getByRole('button', { name: label }));
    expect(openExternal).toHaveBeenCalledWith(url);
  });
});

describe('Sidebar menu and controls', () => {
  it('highlights the page shown and switches pages', () => {
    render(<Sidebar />);
    const entry = (name: string) => screen.getByRole('button', { name });
    expect(entry('Now Playing').className).toContain('text-[var(--saffron-text)]');

    fireEvent.click(entry('History'));
    expect(useUiPreferencesStore.getState().activeTab).toBe('history');
    expect(entry('History').className).toContain('text-[var(--saffron-text)]');
    expect(entry('Now Playing').className).not.toContain('text-[var(--saffron-text)]');
  });

  it('toggles do-not-disturb and its highlight on each click', () => {
    render(<Sidebar />);
    const button = screen.getByRole('button', { name: 'Do Not Disturb' });
    const highlighted = () => button.className.includes('text-[var(--maroon-text)]');
    const seen = [highlighted()];
    for (let click = 0; click < 2; click++) {
      fireEvent.click(button);
      seen.push(highlighted());
    }
    expect(seen).toEqual([false, true, false]);
    expect(usePlaybackStore.getState().dndMode).toBe(false);
  });

  it('says what Do Not Disturb silences and whether it is on', () => {
    render(<Sidebar />);
    const button = screen.getByRole('button', { name: 'Do Not Disturb' });
    expect([button.title, button.getAttribute('aria-pressed')]).toEqual([
      'Silences song notifications while on',
      'false',
    ]);
    fireEvent.click(button);
    expect(button.getAttribute('aria-pressed')).toBe('true');
  });

  it.each([
    ['light', 'Light', 'Dark', 'dark'],
    ['dark', 'Dark', 'Light', 'light'],
    // The window stays dark with a theme it does not know, and the switch agrees with it; the
    // store's toggle makes such a theme "dark".
    ['sepia', 'Dark', 'Dark', 'dark'],
  ])('the theme switch in the %s theme reads %s, then %s', (theme, before, after, next) => {
    useUiPreferencesStore.setState({ theme: fromStorage(theme) });
    render(<Sidebar />);
    fireEvent.click(screen.getByRole('button', { name: before }));
    expect(useUiPreferencesStore.getState().theme).toBe(next);
    expect(screen.getByRole('button', { name: after })).toBeTruthy();
  });
});
