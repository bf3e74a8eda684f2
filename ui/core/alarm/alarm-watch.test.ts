import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { usePlaybackStore } from '../playback/playback-store';
import { useUiPreferencesStore } from '../preferences/ui-preferences-store';
import { defaultAlarm } from './alarm-schedule';
import { useAlarmStore } from './alarm-store';
import { alarmChimeUrl } from './alarm-chime';
import { alarmTitle, wireAlarm } from './alarm-watch';

const initialPlayback = usePlaybackStore.getState();
const initialAlarm = useAlarmStore.getState();
const initialPreferences = useUiPreferencesStore.getState();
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
  // An element that plays moves on with the clock.
  vi.spyOn(HTMLMediaElement.prototype, 'currentTime', 'get').mockImplementation(
    () => Date.now() / 1000,
  );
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
  useUiPreferencesStore.setState(initialPreferences, true);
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

/** Chime elements asked to play; a stopped one has let go of its address. */
const chimesAsked = () =>
  (vi.mocked(HTMLMediaElement.prototype.play).mock.contexts as HTMLMediaElement[]).filter(
    (element) => element.src.endsWith(alarmChimeUrl.slice(1)),
  );
const chimeRings = () => chimesAsked().some((element) => element.getAttribute('src') !== null);
const chimeNotices = () =>
  host.showNotice.mock.calls.filter(([, text]) => /a chime rings until it does\.$/.test(text));
const fire = (type: string) => player().audioElement!.dispatchEvent(new Event(type));

type Step =
  | { wait: number }
  | { fire: 'playing' | 'error' }
  | { listenerStops: true }
  | { expect: { chime: boolean; notices: number; heard?: number; loading?: boolean } };

// The alarm rings a minute in; each case's clock counts from the ring.
describe('the alarm checks that it is heard', () => {
  it.each<[string, { autoReconnect: boolean; fadeIn: boolean; steps: Step[] }]>([
    [
      'a stream heard within 20 s: no chime',
      {
        autoReconnect: true,
        fadeIn: true,
        steps: [
          { wait: 5000 },
          { fire: 'playing' },
          { wait: 30_000 },
          { expect: { chime: false, notices: 0, heard: 0.3 } },
        ],
      },
    ],
    [
      'nothing heard for 20 s while the stream retries: the chime and its notice, once',
      {
        autoReconnect: true,
        fadeIn: true,
        steps: [
          { fire: 'error' },
          { wait: 19_000 },
          { expect: { chime: false, notices: 0, heard: 0 } },
          { wait: 2000 },
          { expect: { chime: true, notices: 1, heard: 0 } },
          { wait: 60_000 },
          { expect: { chime: true, notices: 1, heard: 0 } },
        ],
      },
    ],
    [
      'the stream comes after the chime: the chime stops and the stream rises from silence',
      {
        autoReconnect: true,
        fadeIn: false,
        steps: [
          { fire: 'error' },
          { wait: 25_000 },
          { expect: { chime: true, notices: 1 } },
          { fire: 'playing' },
          // Heard once its element's time has moved on, by the next check.
          { wait: 2000 },
          { expect: { chime: false, notices: 1 } },
          { wait: 3000 },
          { expect: { chime: false, notices: 1, heard: 0.3 } },
          { wait: 6000 },
          { expect: { chime: false, notices: 1, heard: 0.6 } },
        ],
      },
    ],
    [
      'a stream that gives up: the chime at once, and the stream asked for again',
      {
        autoReconnect: false,
        fadeIn: false,
        steps: [
          // The first failure is the stream asked for with CORS; it is asked again without.
          { fire: 'error' },
          { fire: 'error' },
          { expect: { chime: true, notices: 1, loading: false } },
          { wait: 14_000 },
          { expect: { chime: true, notices: 1, loading: false } },
          { wait: 2000 },
          { expect: { chime: true, notices: 1, loading: true } },
          { fire: 'playing' },
          { wait: 2000 },
          { expect: { chime: false, notices: 1 } },
        ],
      },
    ],
    [
      'the listener stops the alarm while the chime rings: both end',
      {
        autoReconnect: true,
        fadeIn: true,
        steps: [
          { fire: 'error' },
          { wait: 21_000 },
          { expect: { chime: true, notices: 1 } },
          { listenerStops: true },
          { wait: 60_000 },
          { expect: { chime: false, notices: 1 } },
        ],
      },
    ],
  ])('%s', (_name, { autoReconnect, fadeIn, steps }) => {
    useUiPreferencesStore.getState().setAutoReconnect(autoReconnect);
    useAlarmStore.getState().changeAlarm({ ...defaultAlarm, on: true, fadeIn });
    vi.advanceTimersByTime(60_000);
    expect(player().isLoading).toBe(true);
    for (const step of steps) {
      if ('wait' in step) vi.advanceTimersByTime(step.wait);
      else if ('fire' in step) fire(step.fire);
      else if ('listenerStops' in step) player().pause();
      else {
        const { chime, notices, heard: level, loading } = step.expect;
        expect(chimeRings()).toBe(chime);
        expect(chimeNotices()).toHaveLength(notices);
        if (level !== undefined) expect(heard()).toBeCloseTo(level, 2);
        if (loading !== undefined) expect(player().isLoading).toBe(loading);
      }
    }
  });
});
