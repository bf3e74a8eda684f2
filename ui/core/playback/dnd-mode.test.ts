import { beforeEach, describe, expect, it } from 'vitest';
import { createPlaybackStore } from './playback-store';

/** A fresh store, as a newly started program reads it. */
const loadPlaybackStore = () => createPlaybackStore();

beforeEach(() => window.localStorage.clear());

describe('Do Not Disturb across restarts', () => {
  it('is off when nothing is stored and stays as the user left it', () => {
    expect(loadPlaybackStore().getState().dndMode).toBe(false);
    loadPlaybackStore().getState().toggleDnd();
    expect(loadPlaybackStore().getState().dndMode).toBe(true);
    loadPlaybackStore().getState().toggleDnd();
    expect(loadPlaybackStore().getState().dndMode).toBe(false);
  });

  it.each(['true', '1', 'ON', ''])('reads a stored %j as off', (stored) => {
    window.localStorage.setItem('velmirana_dnd_mode', stored);
    expect(loadPlaybackStore().getState().dndMode).toBe(false);
  });
});
