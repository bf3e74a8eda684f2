import { vi } from 'vitest';

/**
 * jsdom has no IntersectionObserver. This stand-in records what is watched; `reveal` reports
 * every watched element as having come into view.
 */
export function stubIntersectionObserver() {
  const observers: {
    callback: IntersectionObserverCallback;
    targets: Element[];
    options?: IntersectionObserverInit;
  }[] = [];
  class StubIntersectionObserver {
    private readonly record;
    constructor(callback: IntersectionObserverCallback, options?: IntersectionObserverInit) {
      this.record = { callback, targets: [] as Element[], options };
      observers.push(this.record);
    }
    observe(target: Element) {
      this.record.targets.push(target);
    }
    disconnect() {
      this.record.targets = [];
    }
  }
  vi.stubGlobal('IntersectionObserver', StubIntersectionObserver);
  return {
    observers,
    reveal() {
      for (const { callback, targets } of observers) {
        const entries = targets.map(
          (target) => ({ target, isIntersecting: true }) as IntersectionObserverEntry,
        );
        if (entries.length > 0) callback(entries, {} as IntersectionObserver);
      }
    },
  };
}
