import { act, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createElectronAPI, type ElectronAPI } from '../../core/host/bridge';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { TitleBar } from './TitleBar';
import { fromStorage } from '../../core/preferences/preference-values';

const initialPreferences = useUiPreferencesStore.getState();

let platform: string;
let facade: Pick<ElectronAPI, 'getPlatform' | 'minimizeWindow' | 'maximizeWindow' | 'closeWindow'>;

beforeEach(() => {
  platform = 'win32';
  facade = {
    getPlatform: () => platform,
    minimizeWindow: vi.fn(async () => undefined),
    maximizeWindow: vi.fn(async () => undefined),
    closeWindow: vi.fn(async () => undefined),
  };
  window.electronAPI = facade as ElectronAPI;
});

afterEach(() => {
  vi.restoreAllMocks();
  delete window.electronAPI;
  useUiPreferencesStore.setState(initialPreferences, true);
});

const windowButton = (name: string) => screen.getByRole('button', { name });

describe('TitleBar', () => {
  it.each([
    ['darwin', 'circles at the left, title centred', 0],
    ['win32', 'buttons with tooltips at the right', 3],
    ['linux', 'buttons with tooltips at the right', 3],
  ])('on %s shows %s', (name, _form, tooltips) => {
    platform = name;
    const { container } = render(<TitleBar />);
    expect(screen.getByText(`Velmirana FM - ${name}`).className).toContain('uppercase');
    expect(container.querySelectorAll('button[title]')).toHaveLength(tooltips);
    const header = container.querySelector('header')!;
    const buttons = [...header.querySelectorAll('button')];
    expect(header.lastElementChild!.contains(buttons[0])).toBe(tooltips > 0);
  });

  describe.each(['darwin', 'win32'])('on %s', (name) => {
    it.each([
      ['Minimize', 'minimizeWindow'],
      ['Maximize', 'maximizeWindow'],
      ['Close', 'closeWindow'],
    ] as const)('the %s button calls %s', (label, member) => {
      platform = name;
      render(<TitleBar />);
      fireEvent.click(windowButton(label));
      expect(facade[member]).toHaveBeenCalledTimes(1);
    });

    it('is a drag area with the buttons and the icon exempted', () => {
      platform = name;
      const { container } = render(<TitleBar />);
      expect(container.querySelector('header')!.classList).toContain('drag-region');
      const exempted = [...container.querySelectorAll('button, img')].map((element) =>
        element.closest('.no-drag'),
      );
      expect(exempted).toHaveLength(4);
      expect(exempted.every((element) => element !== null)).toBe(true);
    });
  });

  it('takes up the platform once the host has answered', async () => {
    let answer: (platform: string) => void = () => undefined;
    const channel = {
      invoke: () => new Promise((resolve) => (answer = resolve)),
      listen: () => new Promise<() => void>(() => undefined),
    };
    window.electronAPI = createElectronAPI(channel, '');
    render(<TitleBar />);
    expect(screen.getByText('Velmirana FM - linux')).toBeTruthy();
    await act(async () => answer('darwin'));
    expect(screen.getByText('Velmirana FM - darwin')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Close' }).getAttribute('title')).toBeNull();
  });

  it.each([
    ['dark', 'rgba(10, 6, 16, 0.8)'],
    ['light', 'rgba(245, 240, 235, 0.9)'],
  ])('takes the %s background', (theme, background) => {
    useUiPreferencesStore.setState({ theme: fromStorage(theme) });
    const { container } = render(<TitleBar />);
    expect(container.querySelector('header')!.style.background).toBe(background);
  });
});
