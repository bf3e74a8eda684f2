import { create } from 'zustand';
import { readPreference, removeStoredText, writeStoredText } from '../host/local-storage';
import { devUnlockTapCount, devUnlockedMarker } from '../station/station';
import {
  type CarouselMode,
  type Stored,
  fromStorage,
  type Theme,
  type VisualizerStyle,
} from './preference-values';

export type ActiveTab = 'home' | 'schedule' | 'history' | 'settings';

const themeKey = 'velmirana_theme';
const visualizerStyleKey = 'velmirana_visualizer_style';
const carouselModeKey = 'velmirana_carousel_mode';
const devUnlockedKey = 'velmirana_dev_unlocked';
const autoReconnectKey = 'velmirana_auto_reconnect';
const songNotificationsKey = 'velmirana_song_notifications';
const sleepFadeOutKey = 'velmirana_sleep_fade_out';
const pauseAndRewindKey = 'velmirana_pause_and_rewind';
const keyboardShortcutsKey = 'velmirana_keyboard_shortcuts';
const announceSongsKey = 'velmirana_announce_songs';

export interface UiPreferencesState {
  activeTab: ActiveTab;
  sidebarExpanded: boolean;
  showSleepModal: boolean;
  showAlarmModal: boolean;
  showVolumeSlider: boolean;
  /** A stored value outside the known ones is kept as it is. */
  theme: Stored<Theme>;
  /** A stored value outside the known ones is kept as it is. */
  visualizerStyle: Stored<VisualizerStyle>;
  devModeUnlocked: boolean;
  devTapCount: number;
  /** A stored value outside the known ones is kept as it is. */
  carouselMode: Stored<CarouselMode>;
  /** Resume the stream by itself after a drop; on unless the user turned it off. */
  autoReconnect: boolean;
  /** Desktop notifications of song changes while the main window is in the background. */
  songNotifications: boolean;
  /** The sleep timer fades the sound out over its last 30 s; on unless the user turned it off. */
  sleepFadeOut: boolean;
  /** Keep the last minutes of the stream to pause, rewind and catch up. */
  pauseAndRewind: boolean;
  /** Single keys that play, pause, mute and set the volume; on unless the user turned them off. */
  keyboardShortcuts: boolean;
  /** Screen readers are told each new song; off unless the user asked for it. */
  announceSongs: boolean;

  setActiveTab(tab: ActiveTab): void;
  toggleSidebar(): void;
  setShowSleepModal(open: boolean): void;
  setShowAlarmModal(open: boolean): void;
  setShowVolumeSlider(open: boolean): void;
  toggleTheme(): void;
  setTheme(theme: Theme): void;
  setVisualizerStyle(style: VisualizerStyle): void;
  tapVersion(): void;
  lockDevMode(): void;
  setCarouselMode(mode: CarouselMode): void;
  setAutoReconnect(enabled: boolean): void;
  setSongNotifications(on: boolean): void;
  setSleepFadeOut(on: boolean): void;
  setPauseAndRewind(on: boolean): void;
  setKeyboardShortcuts(on: boolean): void;
  setAnnounceSongs(on: boolean): void;
}

export const useUiPreferencesStore = create<UiPreferencesState>()((set, get) => ({
  activeTab: 'home',
  sidebarExpanded: true,
  showSleepModal: false,
  showAlarmModal: false,
  showVolumeSlider: false,
  theme: fromStorage(readPreference(themeKey, 'dark')),
  visualizerStyle: fromStorage(readPreference(visualizerStyleKey, 'bars')),
  devModeUnlocked: readPreference(devUnlockedKey, '') === devUnlockedMarker,
  devTapCount: 0,
  carouselMode: fromStorage(readPreference(carouselModeKey, 'ads-only')),
  autoReconnect: readPreference(autoReconnectKey, 'true') !== 'false',
  songNotifications: readPreference(songNotificationsKey, 'on') !== 'off',
  sleepFadeOut: readPreference(sleepFadeOutKey, 'on') !== 'off',
  pauseAndRewind: readPreference(pauseAndRewindKey, 'on') !== 'off',
  keyboardShortcuts: readPreference(keyboardShortcutsKey, 'on') !== 'off',
  announceSongs: readPreference(announceSongsKey, 'off') === 'on',

  setActiveTab: (tab) => set({ activeTab: tab }),
  toggleSidebar: () => set({ sidebarExpanded: !get().sidebarExpanded }),
  setShowSleepModal: (open) => set({ showSleepModal: open }),
  setShowAlarmModal: (open) => set({ showAlarmModal: open }),
  setShowVolumeSlider: (open) => set({ showVolumeSlider: open }),
  toggleTheme: () => get().setTheme(get().theme === 'dark' ? 'light' : 'dark'),
  setTheme: (theme) => {
    writeStoredText(themeKey, theme);
    set({ theme });
  },
  setVisualizerStyle: (style) => {
    writeStoredText(visualizerStyleKey, style);
    set({ visualizerStyle: style });
  },
  tapVersion: () => {
    const { devModeUnlocked, devTapCount } = get();
    if (devModeUnlocked) return;
    const count = devTapCount + 1;
    if (count >= devUnlockTapCount) {
      writeStoredText(devUnlockedKey, devUnlockedMarker);
      set({ devModeUnlocked: true, devTapCount: 0 });
    } else {
      set({ devTapCount: count });
    }
  },
  lockDevMode: () => {
    removeStoredText(devUnlockedKey);
    set({ devModeUnlocked: false, devTapCount: 0 });
  },
  setCarouselMode: (mode) => {
    writeStoredText(carouselModeKey, mode);
    set({ carouselMode: mode });
  },
  setAutoReconnect: (enabled) => {
    writeStoredText(autoReconnectKey, String(enabled));
    set({ autoReconnect: enabled });
  },
  setSongNotifications: (on) => {
    writeStoredText(songNotificationsKey, on ? 'on' : 'off');
    set({ songNotifications: on });
  },
  setSleepFadeOut: (on) => {
    writeStoredText(sleepFadeOutKey, on ? 'on' : 'off');
    set({ sleepFadeOut: on });
  },
  setPauseAndRewind: (on) => {
    writeStoredText(pauseAndRewindKey, on ? 'on' : 'off');
    set({ pauseAndRewind: on });
  },
  setKeyboardShortcuts: (on) => {
    writeStoredText(keyboardShortcutsKey, on ? 'on' : 'off');
    set({ keyboardShortcuts: on });
  },
  setAnnounceSongs: (on) => {
    writeStoredText(announceSongsKey, on ? 'on' : 'off');
    set({ announceSongs: on });
  },
}));
