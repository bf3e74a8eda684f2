import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { devUnlockTapCount, devUnlockedMarker } from '../station/station';

/** A fresh store, which reads its stored values as a newly loaded document does. */
async function loadStore() {
  vi.resetModules();
  const { useUiPreferencesStore } = await import('./ui-preferences-store');
  return useUiPreferencesStore;
}

beforeEach(() => window.localStorage.clear());
afterEach(() => vi.restoreAllMocks());

describe('initial values', () => {
  it('are the defaults when nothing is stored', async () => {
    const store = await loadStore();
    expect(store.getState()).toMatchObject({
      activeTab: 'home',
      sidebarExpanded: true,
      showSleepModal: false,
      showVolumeSlider: false,
      theme: 'dark',
      visualizerStyle: 'bars',
      carouselMode: 'ads-only',
      devModeUnlocked: false,
      devTapCount: 0,
      songNotifications: true,
      sleepFadeOut: true,
      pauseAndRewind: true,
      keyboardShortcuts: true,
      announceSongs: false,
    });
  });

  it.each([
    ['velmirana_theme', '', { theme: 'dark' }],
    ['velmirana_theme', 'sepia', { theme: 'sepia' }],
    ['velmirana_visualizer_style', 'waveform', { visualizerStyle: 'waveform' }],
    ['velmirana_carousel_mode', 'recent-with-ads', { carouselMode: 'recent-with-ads' }],
    ['velmirana_dev_unlocked', devUnlockedMarker, { devModeUnlocked: true }],
    ['velmirana_dev_unlocked', '0', { devModeUnlocked: false }],
    ['velmirana_dev_unlocked', 'true', { devModeUnlocked: false }],
    ['velmirana_song_notifications', 'off', { songNotifications: false }],
    ['velmirana_song_notifications', 'on', { songNotifications: true }],
    ['velmirana_song_notifications', 'garbled', { songNotifications: true }],
    ['velmirana_sleep_fade_out', 'off', { sleepFadeOut: false }],
    ['velmirana_sleep_fade_out', 'on', { sleepFadeOut: true }],
    ['velmirana_pause_and_rewind', 'off', { pauseAndRewind: false }],
    ['velmirana_pause_and_rewind', 'on', { pauseAndRewind: true }],
    ['velmirana_pause_and_rewind', 'garbled', { pauseAndRewind: true }],
    ['velmirana_keyboard_shortcuts', 'off', { keyboardShortcuts: false }],
    ['velmirana_keyboard_shortcuts', 'garbled', { keyboardShortcuts: true }],
    ['velmirana_announce_songs', 'on', { announceSongs: true }],
    ['velmirana_announce_songs', 'garbled', { announceSongs: false }],
  ])('%s stored as %j gives %o', async (key, stored, expected) => {
    window.localStorage.setItem(key, stored);
    const store = await loadStore();
    expect(store.getState()).toMatchObject(expected);
  });

  it('survive local storage failing on every access', async () => {
    const denied = () => {
      throw new DOMException('denied', 'SecurityError');
    };
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(denied);
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(denied);
    vi.spyOn(Storage.prototype, 'removeItem').mockImplementation(denied);

    const store = await loadStore();
    expect(store.getState().theme).toBe('dark');
    store.getState().toggleTheme();
    store.getState().setCarouselMode('recent-with-ads');
    for (let tap = 0; tap < devUnlockTapCount; tap++) store.getState().tapVersion();
    store.getState().lockDevMode();
    expect(store.getState()).toMatchObject({
      theme: 'light',
      carouselMode: 'recent-with-ads',
      devModeUnlocked: false,
    });
  });
});

describe('stored preferences', () => {
  it('keeps song notifications switched off across a restart', async () => {
    (await loadStore()).getState().setSongNotifications(false);
    expect((await loadStore()).getState().songNotifications).toBe(false);
    (await loadStore()).getState().setSongNotifications(true);
    expect((await loadStore()).getState().songNotifications).toBe(true);
  });

  it.each([
    ['dark', 'light'],
    ['light', 'dark'],
    ['sepia', 'dark'],
  ])('toggleTheme from %s gives and stores %s', async (stored, toggled) => {
    window.localStorage.setItem('velmirana_theme', stored);
    const store = await loadStore();
    store.getState().toggleTheme();
    expect(store.getState().theme).toBe(toggled);
    expect(window.localStorage.getItem('velmirana_theme')).toBe(toggled);
  });

  it('stores the chosen theme, style and carousel mode as they are', async () => {
    const store = await loadStore();
    store.getState().setTheme('light');
    store.getState().setVisualizerStyle('circles');
    store.getState().setCarouselMode('recent-with-ads');
    expect(store.getState()).toMatchObject({
      theme: 'light',
      visualizerStyle: 'circles',
      carouselMode: 'recent-with-ads',
    });
    expect({ ...window.localStorage }).toEqual({
      velmirana_theme: 'light',
      velmirana_visualizer_style: 'circles',
      velmirana_carousel_mode: 'recent-with-ads',
    });
  });
});

describe('developer options', () => {
  it('unlock on the counted tap, ignore further taps and lock again', async () => {
    const store = await loadStore();
    const tap = () => store.getState().tapVersion();

    for (let n = 1; n < devUnlockTapCount; n++) tap();
    expect(store.getState()).toMatchObject({
      devModeUnlocked: false,
      devTapCount: devUnlockTapCount - 1,
    });
    expect(window.localStorage.getItem('velmirana_dev_unlocked')).toBeNull();

    tap();
    expect(store.getState()).toMatchObject({ devModeUnlocked: true, devTapCount: 0 });
    expect(window.localStorage.getItem('velmirana_dev_unlocked')).toBe(devUnlockedMarker);

    tap();
    expect(store.getState().devTapCount).toBe(0);

    store.getState().lockDevMode();
    expect(store.getState()).toMatchObject({ devModeUnlocked: false, devTapCount: 0 });
    expect(window.localStorage.getItem('velmirana_dev_unlocked')).toBeNull();
  });
});
