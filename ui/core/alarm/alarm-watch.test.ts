import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { usePlaybackStore } from '../playback/playback-store';
import { defaultAlarm } from './alarm-schedule';
import { useAlarmStore } from './alarm-store';
import { alarmTitle, wireAlarm } from './alarm-watch';

const initialPlayback = usePlaybackStore.getState();
const initialAlarm = useAlarmStore.getState();
const player = () => usePlaybackStore.getState();
const heard = () => player().audioElement!.volume;
const host = { setTrayTooltip: vi.fn(), showNotice: vi.fn() };
let unwire: () => void;

beforeEach(() => {
  // Monday 5 January 2026, a minute before the alarm.
  vi.useFakeTimers({ now: new Date(2026, 0, 5, 4, 59, 0) });
  window.localStorage.clear();
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockResolvedValue(undefined);
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => undefined);
  vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(() => undefined);
  vi.spyOn(console, 'info').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.stubGlobal(
    'fetch',
    vi.fn().mockResolvedValue({ ok: true, status: 200, json: async () => ({}) }),
  );
  window.electronAPI = host as unknown as typeof window.electronAPI;
  host.setTrayTooltip.mockClear();
  host.showNotice.mockClear();
  player().initAudio();
  player().setVolume(0.6);
  useAlarmStore.getState().changeAlarm({ ...defaultAlarm, on: true });
  unwire = wireAlarm();
});

afterEach(() => {
  unwire();
  player().cleanup();
  usePlaybackStore.setState(initialPlayback, true);
  useAlarmStore.setState(initialAlarm, true);
  delete window.electronAPI;
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

it('rises from silence once the stream is heard, to the volume the slider keeps showing', () => {
  vi.advanceTimersByTime(61_000);
  expect(player().isLoading).toBe(true);
  expect(host.setTrayTooltip).toHaveBeenLastCalledWith(alarmTitle);
  expect(host.showNotice).toHaveBeenCalledWith(alarmTitle, expect.stringMatching(/^05:00/));

  // Still connecting: nothing is heard yet, however long it takes.
  vi.advanceTimersByTime(10_000);
  expect(heard()).toBe(0);

  player().audioElement!.dispatchEvent(new Event('playing'));
  vi.advanceTimersByTime(30_000);
  expect(heard()).toBeCloseTo(0.3, 2);
  expect(player().volume).toBe(0.6);
  vi.advanceTimersByTime(31_000);
  expect(heard()).toBe(0.6);
});

it("stopped while rising, gives the element the listener's volume and the tray its tooltip", () => {
  vi.advanceTimersByTime(61_000);
  player().audioElement!.dispatchEvent(new Event('playing'));
  vi.advanceTimersByTime(15_000);
  expect(heard()).toBeLessThan(0.6);

  player().pause();
  expect(heard()).toBe(0.6);
  expect(host.setTrayTooltip).toHaveBeenLastCalledWith('');
});
