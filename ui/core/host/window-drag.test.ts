import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installElectronAPI } from './bridge';
import type { HostChannel } from './host-channel';
import { enableWindowDragging } from './window-drag';

const channel = {
  invoke: vi.fn(async (_command: string) => null),
  listen: vi.fn(),
} satisfies HostChannel;
let disableDragging: () => void;

beforeEach(() => {
  document.body.innerHTML = `
    <header class="drag-region" id="title-bar">
      <span id="title">Velmirana FM</span>
      <button class="no-drag" id="close"><svg id="close-icon"></svg></button>
    </header>
    <main id="page"></main>`;
  installElectronAPI(channel);
  channel.invoke.mockClear();
  disableDragging = enableWindowDragging();
});

afterEach(() => {
  disableDragging();
  delete window.electronAPI;
});

const dragRequests = () =>
  channel.invoke.mock.calls.filter(([command]) => command === 'window.start_dragging').length;

describe('window dragging', () => {
  it.each([
    ['title', 0, 1],
    ['title-bar', 0, 1],
    ['title', 2, 0],
    ['close', 0, 0],
    ['close-icon', 0, 0],
    ['page', 0, 0],
  ])('a press on #%s with button %i starts %i drag(s)', (id, button, drags) => {
    document
      .getElementById(id)!
      .dispatchEvent(new MouseEvent('mousedown', { button, bubbles: true }));
    expect(dragRequests()).toBe(drags);
  });
});
