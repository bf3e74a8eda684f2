import { useEffect, useSyncExternalStore } from 'react';
import { MainLayout } from './MainLayout';
import { MiniPlayerView } from '../features/mini-player';
import { PartBoundary } from '../shared/PartBoundary';
import { collectGarbageEveryMinute } from '../core/host/collect-garbage';
import { isMiniWindow } from '../core/host/is-mini-window';
import { wireMediaSession } from '../core/desktop/media-session';
import { usePlaybackStore } from '../core/playback/playback-store';
import { useRemoteConfigStore } from '../core/station/remote-config-store';
import { wireSongNotifications } from '../core/desktop/song-notifications';
import { wireAlarm } from '../core/alarm/alarm-watch';
import { wireListeningLog } from '../core/listening-log/listening-log-watch';
import { SpectrumRelay } from '../core/relay/spectrum-relay';
import { wireMainWindowSync, wireMiniWindowSync } from '../core/relay/sync';
import { applyThemeClass } from './theme-class';
import { useUiPreferencesStore } from '../core/preferences/ui-preferences-store';

function subscribeToRoute(onChange: () => void): () => void {
  window.addEventListener('hashchange', onChange);
  return () => window.removeEventListener('hashchange', onChange);
}

async function loadRemoteConfig(): Promise<void> {
  await useRemoteConfigStore.getState().init();
  const { source, stream } = useRemoteConfigStore.getState();
  console.info('[App] Remote config — source:', source, '| stream:', stream?.primary);
}

// The mini player draws its idle line while nothing plays, so frames are read only while playing.
function readPlayingSpectrum(): Uint8Array | null {
  const player = usePlaybackStore.getState();
  return player.isPlaying ? player.getFrequencyData() : null;
}

/** Starts the window's side of the player; returns its teardown. */
function startWindow(): () => void {
  if (isMiniWindow()) return wireMiniWindowSync();

  void loadRemoteConfig();
  usePlaybackStore.getState().initAudio();
  const spectrumRelay = new SpectrumRelay(readPlayingSpectrum);
  spectrumRelay.start();
  const unwireSync = wireMainWindowSync(spectrumRelay);
  const unwireMediaSession = wireMediaSession();
  const unwireSongNotifications = wireSongNotifications();
  const unwireAlarm = wireAlarm();
  const unwireListeningLog = wireListeningLog();
  const stopCollecting = collectGarbageEveryMinute();
  return () => {
    usePlaybackStore.getState().cleanup();
    spectrumRelay.stop();
    unwireSync();
    unwireMediaSession();
    unwireSongNotifications();
    unwireAlarm();
    unwireListeningLog();
    stopCollecting();
  };
}

export function AppRoot() {
  const theme = useUiPreferencesStore((state) => state.theme);
  const showMiniPlayer = useSyncExternalStore(subscribeToRoute, isMiniWindow);

  useEffect(() => applyThemeClass(document.documentElement, theme), [theme]);
  useEffect(startWindow, []);

  // The root itself never falls to a view's exception: that would end the player (cleanup).
  return (
    <PartBoundary part="window">
      {showMiniPlayer ? <MiniPlayerView /> : <MainLayout />}
    </PartBoundary>
  );
}
