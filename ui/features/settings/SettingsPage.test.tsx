import { act, cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ElectronAPI } from '../../core/host/bridge';
import { defaultRemoteConfig } from '../../core/station/remote-config-store';
import { hostingReferralPage } from '../../core/station/station';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { SettingsPage } from './SettingsPage';
import { fromStorage } from '../../core/preferences/preference-values';

const initialPreferences = useUiPreferencesStore.getState();

function installBridge(members: Partial<ElectronAPI>) {
  window.electronAPI = { platform: 'win32', ...members } as ElectronAPI;
}

async function showPage() {
  render(<SettingsPage />);
  await act(async () => {});
}

const versionButton = () => screen.getByRole('button', { name: /Version 1\.0\.0/ });
const activePills = () => screen.getAllByTestId('active-choice').map((pill) => pill.textContent);
const optionCard = (label: string) =>
  screen.getByRole('button', { name: (name) => name.startsWith(label) });

describe('SettingsPage', () => {
  beforeEach(() => {
    localStorage.clear();
    useUiPreferencesStore.setState(initialPreferences, true);
    // The update service finds nothing new, so the version line stays in place.
    vi.stubGlobal('fetch', async () => ({ json: async () => ({}) }));
  });
  afterEach(() => {
    cleanup();
    vi.unstubAllGlobals();
    delete window.electronAPI;
  });

  it('counts down the taps to unlock, unlocks, and starts over after hiding the options', async () => {
    await showPage();
    expect(versionButton().textContent).toBe('Version 1.0.0');
    expect(screen.queryByText('Developer Options')).toBeNull();

    const hints = [6, 5, 4, 3, 2].map((taps) => `Version 1.0.0(${taps} taps to unlock)`);
    for (const hint of [...hints, 'Version 1.0.0(1 tap to unlock)']) {
      fireEvent.click(versionButton());
      expect(versionButton().textContent).toBe(hint);
    }
    expect(screen.queryByText('Developer Options')).toBeNull();

    fireEvent.click(versionButton());
    expect(versionButton().textContent).toBe('⚙ Version 1.0.0 · Dev mode active');
    expect(screen.getByText('Developer Options')).toBeTruthy();
    fireEvent.click(versionButton());
    expect(versionButton().textContent).toBe('⚙ Version 1.0.0 · Dev mode active');

    fireEvent.click(screen.getByRole('button', { name: 'Hide developer options' }));
    expect(screen.queryByText('Developer Options')).toBeNull();
    expect(versionButton().textContent).toBe('Version 1.0.0');
    fireEvent.click(versionButton());
    expect(versionButton().textContent).toBe('Version 1.0.0(6 taps to unlock)');
  });

  it.each([
    ['bars', 'ads-only', ['Classic Bars', 'Ads Only'], ['Classic Bars', 'Ads Only']],
    [
      'smooth',
      'recent-with-ads',
      ['Smooth Curve', 'Recent + Ads'],
      ['Smooth Curve', 'Recent + Ads'],
    ],
    ['circles', 'ads-only', ['Circles', 'Ads Only'], ['Circles', 'Ads Only']],
    ['waveform', 'recent-with-ads', ['Waveform', 'Recent + Ads'], ['Waveform', 'Recent + Ads']],
    ['spiral', 'legacy-mode', ['Waveform', 'Recent + Ads'], []],
  ])(
    'style "%s" and mode "%s" show the pills %j and select %j',
    async (style, mode, pills, selected) => {
      useUiPreferencesStore.setState({
        devModeUnlocked: true,
        visualizerStyle: fromStorage(style),
        carouselMode: fromStorage(mode),
      });
      await showPage();
      expect(activePills()).toEqual(pills);
      expect(screen.queryAllByRole('button', { pressed: true })).toEqual(selected.map(optionCard));
    },
  );

  it('stores a chosen visualizer style and carousel mode', async () => {
    useUiPreferencesStore.setState({ devModeUnlocked: true });
    await showPage();
    fireEvent.click(optionCard('Circles'));
    fireEvent.click(optionCard('Recent + Ads'));
    expect(activePills()).toEqual(['Circles', 'Recent + Ads']);
    expect(localStorage.getItem('velmirana_visualizer_style')).toBe('circles');
    expect(localStorage.getItem('velmirana_carousel_mode')).toBe('recent-with-ads');
  });

  it.each([
    [false, true, true],
    [false, false, false],
    [true, true, false],
    [true, false, true],
  ])(
    'with autostart %s and the host answering %s, the switch ends %s',
    async (initially, answer, after) => {
      const setAutoStart = vi.fn(async () => answer);
      installBridge({ getAutoStart: async () => initially, setAutoStart });
      await showPage();
      const toggle = screen.getByRole('switch', { name: 'Start with System' });
      expect(toggle.getAttribute('aria-checked')).toBe(String(initially));

      await act(async () => {
        fireEvent.click(toggle);
      });
      expect(setAutoStart).toHaveBeenCalledWith(!initially);
      expect(toggle.getAttribute('aria-checked')).toBe(String(after));
    },
  );

  it('a late answer to the first question does not undo a change the host confirmed', async () => {
    let answerFirstQuestion: (enabled: boolean) => void = () => undefined;
    const getAutoStart = () => new Promise<boolean>((resolve) => (answerFirstQuestion = resolve));
    installBridge({ getAutoStart, setAutoStart: async () => true });
    await showPage();
    const toggle = screen.getByRole('switch', { name: 'Start with System' });
    await act(async () => {
      fireEvent.click(toggle);
    });
    expect(toggle.getAttribute('aria-checked')).toBe('true');
    await act(async () => answerFirstQuestion(false));
    expect(toggle.getAttribute('aria-checked')).toBe('true');
  });

  it('"Reconnect automatically" is on at first and keeps its setting in local storage', async () => {
    await showPage();
    const toggle = screen.getByRole('switch', { name: 'Reconnect automatically' });
    expect(screen.getByText('Resume the stream after a drop')).toBeTruthy();
    expect(toggle.getAttribute('aria-checked')).toBe('true');
    fireEvent.click(toggle);
    expect(toggle.getAttribute('aria-checked')).toBe('false');
    expect(localStorage.getItem('velmirana_auto_reconnect')).toBe('false');
  });

  it('"Song notifications" is on at first, and its switch turns them off and on', async () => {
    installBridge({ getAutoStart: async () => false });
    await showPage();
    expect(screen.getByText('Song notifications')).toBeTruthy();
    const toggle = screen.getByRole('switch', { name: 'Song notifications' });
    const seen = [toggle.getAttribute('aria-checked')];
    for (let click = 0; click < 2; click++) {
      fireEvent.click(toggle);
      seen.push(toggle.getAttribute('aria-checked'));
      seen.push(localStorage.getItem('velmirana_song_notifications'));
    }
    expect(seen).toEqual(['true', 'false', 'off', 'true', 'on']);
  });

  it('"Clear" empties local storage and leaves the host store and the current preferences alone', async () => {
    const hostStore = { setItem: vi.fn(), removeItem: vi.fn() };
    installBridge({ getAutoStart: async () => false, ...hostStore });
    localStorage.setItem('velmirana_theme', 'light');
    localStorage.setItem('velmirana_dev_unlocked', '1');
    localStorage.setItem('velmirana_volume', '0.2');
    useUiPreferencesStore.setState({ theme: 'light', devModeUnlocked: true });
    await showPage();

    fireEvent.click(screen.getByRole('button', { name: 'Clear' }));
    expect(localStorage.length).toBe(0);
    expect(hostStore.setItem).not.toHaveBeenCalled();
    expect(hostStore.removeItem).not.toHaveBeenCalled();
    expect(useUiPreferencesStore.getState()).toMatchObject({
      theme: 'light',
      devModeUnlocked: true,
    });
    expect(screen.getByText('Developer Options')).toBeTruthy();
  });

  it.each([
    ['Website', defaultRemoteConfig.social.website],
    ['Facebook', defaultRemoteConfig.social.facebook],
    ['Instagram', defaultRemoteConfig.social.instagram],
    ['Android App', defaultRemoteConfig.social.googlePlay],
    ['Hosting', defaultRemoteConfig.social.hosting],
    ['DigitalOcean Referral Badge', hostingReferralPage],
  ])('"%s" opens %s in the browser', async (name, address) => {
    const openExternal = vi.fn(async () => true);
    installBridge({ getAutoStart: async () => false, openExternal });
    await showPage();
    fireEvent.click(screen.getByRole('button', { name }));
    expect(openExternal).toHaveBeenCalledWith(address);
  });
});
