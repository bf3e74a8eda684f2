import { beforeEach, describe, expect, it, vi } from 'vitest';

/** A fresh store, as a newly started program reads it. */
async function loadPlaybackStore() {
  vi.resetModules();
  const { usePlaybackStore } = await import('./playback-store');
  return usePlaybackStore;
}

beforeEach(() => window.localStorage.clear());

describe('Do Not Disturb across restarts', () => {
  it('is off when nothing is stored and stays as the user left it', async () => {
    expect((await loadPlaybackStore()).getState().dndMode).toBe(false);
    (await loadPlaybackStore()).getState().toggleDnd();
    expect((await loadPlaybackStore()).getState().dndMode).toBe(true);
    (await loadPlaybackStore()).getState().toggleDnd();
    expect((await loadPlaybackStore()).getState().dndMode).toBe(false);
  });

  it.each(['true', '1', 'ON', ''])('reads a stored %j as off', async (stored) => {
    window.localStorage.setItem('velmirana_dnd_mode', stored);
    expect((await loadPlaybackStore()).getState().dndMode).toBe(false);
  });
});
