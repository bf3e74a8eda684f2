import { describe, expect, it, vi } from 'vitest';
import {
  createQtHostChannel,
  documentHostChannel,
  HostUnavailableError,
  type QtHostObject,
} from './host-channel';

function fakeQtHost() {
  const signal = <Args extends unknown[]>() => {
    const callbacks = new Set<(...args: Args) => void>();
    return {
      callbacks,
      connect: (callback: (...args: Args) => void) => void callbacks.add(callback),
      disconnect: (callback: (...args: Args) => void) => void callbacks.delete(callback),
      fire: (...args: Args) => callbacks.forEach((callback) => callback(...args)),
    };
  };
  const settled = signal<[number, boolean, string]>();
  const event = signal<[string, string, string?]>();
  const host = { invoke: vi.fn(), settled, event } satisfies QtHostObject;
  return { host, settled, event };
}

const settle = () => new Promise((resolve) => setTimeout(resolve));

describe('createQtHostChannel', () => {
  it('sends each call with its own id and answers it from its settlement', async () => {
    const { host, settled } = fakeQtHost();
    const channel = createQtHostChannel(Promise.resolve(host));

    const platform = channel.invoke('get_platform');
    const stored = channel.invoke('store_get', { key: 'k' });
    const missing = channel.invoke('window.set_size');
    await settle();
    expect(host.invoke.mock.calls).toEqual([
      [1, 'get_platform', '{}'],
      [2, 'store_get', '{"key":"k"}'],
      [3, 'window.set_size', '{}'],
    ]);

    settled.fire(3, false, 'window.set_size not allowed');
    settled.fire(2, true, 'null');
    settled.fire(1, true, '"win32"');
    await expect(platform).resolves.toBe('win32');
    await expect(stored).resolves.toBeNull();
    await expect(missing).rejects.toThrow('window.set_size not allowed');
  });

  it('passes on the events of one name with their parsed payload and sender until released', async () => {
    const { host, event } = fakeQtHost();
    const channel = createQtHostChannel(Promise.resolve(host));
    const handler = vi.fn();

    const release = await channel.listen('radio-execute', handler);
    event.fire('radio-state', '"{}"', 'main');
    event.fire('radio-execute', '"togglePlay"', 'mini');
    event.fire('radio-execute', '"togglePlay"');
    event.fire('radio-request-state', 'null', 'mini');
    release();
    event.fire('radio-execute', '"togglePlay"', 'mini');

    expect(handler.mock.calls).toEqual([
      ['togglePlay', 'mini'],
      ['togglePlay', ''],
    ]);
    expect(event.callbacks.size).toBe(0);
  });
});

describe('documentHostChannel', () => {
  it('fails every call in a document outside the host', async () => {
    const channel = documentHostChannel();
    await expect(channel.invoke('get_platform')).rejects.toBeInstanceOf(HostUnavailableError);
    await expect(channel.listen('radio-state', vi.fn())).rejects.toBeInstanceOf(
      HostUnavailableError,
    );
  });
});
