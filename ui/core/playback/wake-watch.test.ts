import { afterEach, expect, it, vi } from 'vitest';
import { watchForWaking } from './wake-watch';

afterEach(() => vi.useRealTimers());

it.each([
  ['ticks on time', 0, 0],
  ['a tick 3 s late (a busy machine)', 3000, 0],
  ['a tick 15 s late (the system slept)', 15_000, 1],
])('%s: wakes %i time(s)', (_case, lateMs, wakes) => {
  vi.useFakeTimers();
  const onWake = vi.fn();
  const stop = watchForWaking(onWake);
  vi.advanceTimersByTime(20_000);
  // The wall clock moves on while the timers stand still, as in sleep.
  vi.setSystemTime(Date.now() + lateMs);
  vi.advanceTimersByTime(5000);
  stop();
  expect(onWake).toHaveBeenCalledTimes(wakes);
});
