import { afterEach, describe, expect, it, vi } from 'vitest';
import type { QtHostObject } from './host-channel';

afterEach(() => {
  window.location.hash = '';
  delete window.__host;
  vi.resetModules();
});

async function freshModule() {
  return import('./is-mini-window');
}

const hostWithRole = (role: string) => Promise.resolve({ role } as unknown as QtHostObject);

describe('the window role', () => {
  it.each([
    ['main', '#/mini', 'main'],
    ['mini', '', 'mini'],
    ['something else', '#/mini', 'main'],
  ])('inside the host, role %j with the address %j is %j', async (role, hash, expected) => {
    window.location.hash = hash;
    window.__host = hostWithRole(role);
    const { loadWindowRole, windowRole } = await freshModule();
    expect(windowRole()).toBe('main');
    await loadWindowRole();
    window.location.hash = '#/mini';
    expect(windowRole()).toBe(expected);
  });

  it('outside the host follows the "#/mini" route', async () => {
    const { loadWindowRole, isMiniWindow } = await freshModule();
    await loadWindowRole();
    expect(isMiniWindow()).toBe(false);
    window.location.hash = '#/mini';
    expect(isMiniWindow()).toBe(true);
  });
});
