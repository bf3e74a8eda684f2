// Test helper: holds the page's animation-frame requests so a test runs frames one at a time.
import { act } from '@testing-library/preact';
import { vi } from 'vitest';

export function holdAnimationFrames() {
  const pending = new Map<number, FrameRequestCallback>();
  let lastHandle = 0;
  vi.spyOn(window, 'requestAnimationFrame').mockImplementation((callback) => {
    lastHandle += 1;
    pending.set(lastHandle, callback);
    return lastHandle;
  });
  vi.spyOn(window, 'cancelAnimationFrame').mockImplementation((handle) => {
    pending.delete(handle);
  });
  return {
    runFrame() {
      const callbacks = [...pending.values()];
      pending.clear();
      act(() => callbacks.forEach((callback) => callback(performance.now())));
    },
    pendingLoops: () => pending.size,
  };
}
