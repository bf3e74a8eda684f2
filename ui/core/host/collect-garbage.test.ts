import { afterEach, describe, expect, it, vi } from 'vitest';
import { collectGarbageEveryMinute, fullCollectionEveryMs } from './collect-garbage';

describe('collectGarbageEveryMinute', () => {
  afterEach(() => vi.useRealTimers());

  it('collects once a minute until torn down', () => {
    vi.useFakeTimers();
    const collect = vi.fn();
    const stop = collectGarbageEveryMinute(collect);
    vi.advanceTimersByTime(fullCollectionEveryMs - 1);
    expect(collect).not.toHaveBeenCalled();
    vi.advanceTimersByTime(fullCollectionEveryMs + 1);
    expect(collect).toHaveBeenCalledTimes(2);
    stop();
    vi.advanceTimersByTime(5 * fullCollectionEveryMs);
    expect(collect).toHaveBeenCalledTimes(2);
  });

  it('does nothing where the engine offers no collection', () => {
    vi.useFakeTimers();
    const stop = collectGarbageEveryMinute(undefined);
    expect(vi.getTimerCount()).toBe(0);
    stop();
  });
});
