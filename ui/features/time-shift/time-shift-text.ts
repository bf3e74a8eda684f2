import { formatOffset } from '../../core/time-shift/segments';

export { skipSeconds } from '../../core/time-shift/segments';
import { isBehindLive, type TimeShiftView } from '../../core/time-shift/time-shift-view';

export { isBehindLive };

export const behindLiveText = (seconds: number) => `${formatOffset(seconds * 1000)} behind live`;

/** "20:14": the listener's own clock, hours and minutes. */
export function clockTime(at: number): string {
  const time = new Date(at);
  return `${String(time.getHours()).padStart(2, '0')}:${String(time.getMinutes()).padStart(2, '0')}`;
}

export const playedAtText = (at: number) => `Played at ${clockTime(at)}`;

export const joinedLiveText = (after: number) =>
  `Joined live: the part after ${clockTime(after)} was not kept`;

/** The line under a title: reconnecting, how far behind live, or "Live". */
export function liveLineText(view: TimeShiftView, isReconnecting: boolean, reconnecting: string) {
  if (isReconnecting) return reconnecting;
  return isBehindLive(view) ? behindLiveText(view.behindLiveSeconds) : 'Live';
}
