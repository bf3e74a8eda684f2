import { act, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AppRoot } from './app-root';
import type { ElectronAPI } from '../core/host/bridge';
import { usePlaybackStore } from '../core/playback/playback-store';
import { useRemoteConfigStore } from '../core/station/remote-config-store';
import { useUiPreferencesStore } from '../core/preferences/ui-preferences-store';
import { fromStorage } from '../core/preferences/preference-values';

const layout = vi.hoisted(() => ({ fails: false }));
vi.mock('./MainLayout', () => ({
  MainLayout: () => {
    if (layout.fails) throw new TypeError('a view failed');
    return <p>main layout</p>;
  },
}));
vi.mock('../features/mini-player', () => ({
  MiniPlayerView: () => <p>mini player</p>,
}));

const initial = {
  playback: usePlaybackStore.getState(),
  remoteConfig: useRemoteConfigStore.getState(),
  preferences: useUiPreferencesStore.getState(),
};

let steps: string[];

beforeEach(() => {
  steps = [];
  const step = (name: string) => vi.fn(() => void steps.push(name));
  usePlaybackStore.setState({ initAudio: step('initAudio'), cleanup: step('cleanup') });
  useRemoteConfigStore.setState({
    init: vi.fn(async () => {
      steps.push('init');
      useRemoteConfigStore.setState({
        loaded: true,
        source: 'remote',
        stream: { primary: 'https://s/live', fallback: '' },
      });
    }),
  });
  window.electronAPI = {
    onRadioExecute: step('onRadioExecute'),
    onRadioRequestState: step('onRadioRequestState'),
    onRadioState: step('onRadioState'),
    onFreqData: step('onFreqData'),
    requestRadioState: vi.fn(async () => void steps.push('requestRadioState')),
    offRadioListeners: step('offRadioListeners'),
    offFreqData: step('offFreqData'),
  } as unknown as ElectronAPI;
  vi.spyOn(console, 'info').mockImplementation(() => undefined);
});

afterEach(() => {
  layout.fails = false;
  usePlaybackStore.setState(initial.playback, true);
  useRemoteConfigStore.setState(initial.remoteConfig, true);
  useUiPreferencesStore.setState(initial.preferences, true);
  document.documentElement.className = 'dark';
  window.location.hash = '';
  delete window.electronAPI;
  vi.restoreAllMocks();
});

describe('AppRoot', () => {
  it('a view that fails leaves one line and the player running: cleanup never runs for it', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { rerender } = render(<AppRoot />);
    layout.fails = true;
    act(() => usePlaybackStore.setState({ isPlaying: true }));
    rerender(<AppRoot />);
    expect(screen.getByRole('alert').textContent).toBe('This part could not be shown.');
    expect(steps).not.toContain('cleanup');
  });

  it.each([
    ['dark', 'dark theme-dark'],
    ['light', 'dark theme-light'],
    ['sepia', 'dark theme-sepia'],
  ])('puts the %s theme on the document, keeping "dark"', (theme, classes) => {
    document.documentElement.className = 'dark theme-light';
    useUiPreferencesStore.setState({ theme: fromStorage(theme) });
    render(<AppRoot />);
    expect(document.documentElement.className).toBe(classes);
  });

  it('follows a theme change', () => {
    render(<AppRoot />);
    act(() => useUiPreferencesStore.getState().setTheme('light'));
    expect(document.documentElement.className).toBe('dark theme-light');
  });

  it('starts the main window: configuration, audio, relay; and stops audio before the relay', async () => {
    const { unmount } = render(<AppRoot />);
    expect(screen.getByText('main layout')).toBeDefined();
    await vi.waitFor(() =>
      expect(console.info).toHaveBeenCalledWith(
        '[App] Remote config — source:',
        'remote',
        '| stream:',
        'https://s/live',
      ),
    );
    expect(steps).toEqual(['init', 'initAudio', 'onRadioExecute', 'onRadioRequestState']);

    act(unmount);
    expect(steps.slice(4)).toEqual(['cleanup', 'offRadioListeners', 'offFreqData']);
  });

  it('starts the mini window with the relay alone', () => {
    window.location.hash = '#/mini';
    const { unmount } = render(<AppRoot />);
    expect(screen.getByText('mini player')).toBeDefined();
    act(unmount);
    expect(steps).toEqual([
      'onRadioState',
      'onFreqData',
      'requestRadioState',
      'offRadioListeners',
      'offFreqData',
    ]);
  });
});
