import { type PlaybackState, usePlaybackStore } from '../playback/playback-store';
import { noFade } from '../playback/volume-fade';
import { now } from '../time/clock';
import { alarmCall, alarmTimeText, nextAlarmTime } from './alarm-schedule';
import { useAlarmStore } from './alarm-store';

/** The words of the tray icon's tooltip and of the notification while the alarm plays. */
export const alarmTitle = 'Velmirana FM alarm';
const alarmRiseMs = 60_000;
const checkEveryMs = 1000;

/** `checkedAt` is the clock's last reading: a later one that is earlier means it was set back. */
type AlarmWatch = { kind: 'off' } | { kind: 'armed'; dueAt: number; checkedAt: number };

const player = () => usePlaybackStore.getState();
/** The listener has the stream on: playing, starting, or being brought back. */
const streamOn = ({ isPlaying, isLoading, isReconnecting }: PlaybackState) =>
  isPlaying || isLoading || isReconnecting;

/**
 * Rings the alarm in the main window: at its time the stream starts, rising from silence to the
 * listener's volume when it should, and the tray and a notification say so (Do Not Disturb
 * silences song notifications only). Checked every second against the clock, so an alarm found
 * more than 5 minutes late (the computer slept) is reported missed instead of played. Returns
 * the teardown.
 */
export function wireAlarm(): () => void {
  let watch: AlarmWatch = { kind: 'off' };
  // The stream the alarm started plays; the tooltip says so until the listener stops it.
  let alarmPlaying = false;

  const arm = (from: number) => {
    const { alarm } = useAlarmStore.getState();
    const dueAt = alarm.on ? nextAlarmTime(alarm, from) : null;
    watch = dueAt === null ? { kind: 'off' } : { kind: 'armed', dueAt, checkedAt: from };
    useAlarmStore.getState().setNextRing(dueAt);
  };

  const ring = () => {
    const { alarm } = useAlarmStore.getState();
    // A listener who already listens keeps the stream and the volume as they are.
    if (streamOn(player())) return;
    if (alarm.fadeIn) {
      player().setVolumeFade({ kind: 'rising', startedAt: null, durationMs: alarmRiseMs });
    }
    // Always the live stream: a place kept since the evening's pause is not what wakes anyone.
    player().goLive();
    alarmPlaying = true;
    void window.electronAPI?.setTrayTooltip(alarmTitle);
    void window.electronAPI?.showNotice(
      alarmTitle,
      `${alarmTimeText(alarm.minuteOfDay)}: the stream is starting.`,
    );
  };

  const reportMissed = () => {
    const time = alarmTimeText(useAlarmStore.getState().alarm.minuteOfDay);
    void window.electronAPI?.showNotice(
      alarmTitle,
      `The ${time} alarm was missed: it was more than 5 minutes late, so it did not play.`,
    );
  };

  const check = () => {
    if (watch.kind !== 'armed') return;
    const time = now();
    if (time < watch.checkedAt) {
      arm(time);
      return;
    }
    const call = alarmCall(watch.dueAt, time);
    if (call === 'wait') {
      watch = { ...watch, checkedAt: time };
      return;
    }
    arm(time);
    if (call === 'ring') ring();
    else reportMissed();
  };

  const followPlayback = usePlaybackStore.subscribe((state) => {
    if (!alarmPlaying) return;
    const fade = state.volumeFade();
    if (!streamOn(state)) {
      alarmPlaying = false;
      if (fade.kind === 'rising') state.setVolumeFade(noFade);
      void window.electronAPI?.setTrayTooltip('');
      return;
    }
    // The rise begins when the stream is heard, not while it still connects.
    if (state.isPlaying && fade.kind === 'rising' && fade.startedAt === null) {
      state.setVolumeFade({ ...fade, startedAt: now() });
    }
  });
  const followAlarm = useAlarmStore.subscribe((state, previous) => {
    if (state.alarm !== previous.alarm) arm(now());
  });

  arm(now());
  const ticker = setInterval(check, checkEveryMs);
  return () => {
    clearInterval(ticker);
    followPlayback();
    followAlarm();
  };
}
