import { type PlaybackState, usePlaybackStore } from '../playback/playback-store';
import { noFade } from '../playback/volume-fade';
import { now } from '../time/clock';
import { startAlarmChime } from './alarm-chime';
import { alarmCall, alarmTimeText, nextAlarmTime } from './alarm-schedule';
import { useAlarmStore } from './alarm-store';

/** The words of the tray icon's tooltip and of the notification while the alarm plays. */
export const alarmTitle = 'Velmirana FM alarm';
const alarmRiseMs = 60_000;
const checkEveryMs = 1000;
/** Rung and not heard by then, the alarm rings the chime instead. */
export const alarmSoundDueMs = 20_000;
/** While the chime stands in, a stream that gave up is asked for again this often. */
export const alarmStreamRetryMs = 15_000;
/** The stream that comes after the chime rises this fast, when the alarm rises no slower. */
const afterChimeRiseMs = 10_000;

/** `checkedAt` is the clock's last reading: a later one that is earlier means it was set back. */
type AlarmWatch = { kind: 'off' } | { kind: 'armed'; dueAt: number; checkedAt: number };

/**
 * Whether the alarm that rang is heard. `waiting`: it asked for the stream at `rangAt`; `chiming`:
 * the stream did not come, the chime plays and the stream was last asked for at `askedAt`;
 * `stream`: the stream is heard, until the listener stops it.
 */
type AlarmSound =
  | { kind: 'off' }
  | { kind: 'waiting'; rangAt: number }
  | { kind: 'chiming'; askedAt: number; stopChime: () => void }
  | { kind: 'stream' };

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
  // The tooltip says the alarm plays until the listener stops it.
  let sound: AlarmSound = { kind: 'off' };

  const endSound = (next: AlarmSound) => {
    if (sound.kind === 'chiming') sound.stopChime();
    sound = next;
  };

  const chime = (time: number) => {
    const stopChime = startAlarmChime(player().volume);
    endSound({ kind: 'chiming', askedAt: time, stopChime });
    // The stream, when it comes, rises from silence under the chime's end.
    if (player().volumeFade().kind !== 'rising') {
      player().setVolumeFade({ kind: 'rising', startedAt: null, durationMs: afterChimeRiseMs });
    }
    void window.electronAPI?.showNotice(
      alarmTitle,
      `${alarmTimeText(useAlarmStore.getState().alarm.minuteOfDay)}: the stream does not answer, so a chime rings until it does.`,
    );
  };

  // The player may say it plays while its element waits for data that does not come (a kept
  // stream that reconnects): heard means its element's time moves on.
  let elementTime = -1;
  const streamHeard = () => {
    const element = player().audioElement;
    const last = elementTime;
    elementTime = element?.currentTime ?? -1;
    return player().isPlaying && elementTime > last;
  };

  /** Checked with the clock: a stream not heard in time is stood in for, and asked for again. */
  const watchSound = (time: number) => {
    const heard = streamHeard();
    if (sound.kind === 'waiting' || sound.kind === 'chiming') {
      if (heard) endSound({ kind: 'stream' });
    }
    if (sound.kind === 'waiting' && time - sound.rangAt >= alarmSoundDueMs) chime(time);
    if (
      sound.kind === 'chiming' &&
      !streamOn(player()) &&
      time - sound.askedAt >= alarmStreamRetryMs
    ) {
      sound = { ...sound, askedAt: time };
      player().goLive();
    }
  };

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
    endSound({ kind: 'waiting', rangAt: now() });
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
    watchSound(now());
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
    if (sound.kind === 'off') return;
    const fade = state.volumeFade();
    if (!streamOn(state)) {
      // A stream that gave up is stood in for by the chime and asked for again; one the listener
      // stopped ends the alarm.
      if (state.error !== null && sound.kind !== 'stream') {
        if (sound.kind === 'waiting') chime(now());
        return;
      }
      endSound({ kind: 'off' });
      if (fade.kind === 'rising') state.setVolumeFade(noFade);
      void window.electronAPI?.setTrayTooltip('');
      return;
    }
    if (!state.isPlaying) return;
    // The rise begins when the stream is heard, not while it still connects.
    if (fade.kind === 'rising' && fade.startedAt === null) {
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
    endSound({ kind: 'off' });
    followPlayback();
    followAlarm();
  };
}
