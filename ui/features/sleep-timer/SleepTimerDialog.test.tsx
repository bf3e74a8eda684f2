import { act, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { useUiPreferencesStore } from '../../core/preferences/ui-preferences-store';
import { SleepTimerDialog } from './SleepTimerDialog';

const initialPlayback = usePlaybackStore.getState();
const initialPreferences = useUiPreferencesStore.getState();

/** Shown while the flag is set, as the main window does. */
function DialogWhileOpen() {
  const open = useUiPreferencesStore((state) => state.showSleepModal);
  return open ? <SleepTimerDialog /> : null;
}

const open = () => act(() => useUiPreferencesStore.getState().setShowSleepModal(true));
const isOpen = () => useUiPreferencesStore.getState().showSleepModal;
const slider = () => screen.getByRole('slider') as HTMLInputElement;
const timer = () => usePlaybackStore.getState().sleepTimer;
const countdown = () => screen.getByText('Timer Active').nextElementSibling?.textContent;

beforeEach(() => {
  vi.useFakeTimers();
  render(<DialogWhileOpen />);
});

afterEach(() => {
  usePlaybackStore.getState().cancelSleepTimer();
  usePlaybackStore.setState(initialPlayback, true);
  useUiPreferencesStore.setState(initialPreferences, true);
  window.localStorage.clear();
  vi.useRealTimers();
});

describe('SleepTimerDialog', () => {
  it('starts the slider at 30 minutes on every opening', () => {
    open();
    expect(slider().value).toBe('30');
    expect(screen.getByText('30').parentElement?.textContent).toBe('30 minutes');

    fireEvent.input(slider(), { target: { value: '90' } });
    expect(screen.getByText('90')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    open();
    expect(slider().value).toBe('30');
  });

  it.each([
    ['a preset', () => fireEvent.click(screen.getByRole('button', { name: '1 hour' })), 3600],
    [
      '"Set" at the highest slider value',
      () => {
        fireEvent.input(slider(), { target: { value: '180' } });
        fireEvent.click(screen.getByRole('button', { name: 'Set' }));
      },
      10800,
    ],
  ])('%s replaces the running timer and closes', (_case, choose, seconds) => {
    act(() => usePlaybackStore.getState().setSleepTimer(15));
    open();
    choose();
    expect(isOpen()).toBe(false);
    expect(timer()).toMatchObject({ active: true, remainingSeconds: seconds });
  });

  it.each([
    ['the X button', () => screen.getByRole('button', { name: 'Close' })],
    ['the backdrop', () => screen.getByTestId('sleep-backdrop')],
  ])('%s closes without touching the timer', (_case, target) => {
    act(() => usePlaybackStore.getState().setSleepTimer(15));
    open();
    fireEvent.click(target());
    expect(isOpen()).toBe(false);
    expect(timer()).toMatchObject({ active: true, remainingSeconds: 900 });
  });

  it('a click inside the panel keeps it open', () => {
    open();
    fireEvent.click(screen.getByRole('dialog'));
    expect(isOpen()).toBe(true);
  });

  it('shows the active timer counting down and cancels it', () => {
    open();
    expect(screen.queryByText('Timer Active')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: '1 hour' }));
    open();
    expect(countdown()).toBe('1h 0m 0s');
    act(() => {
      vi.advanceTimersByTime(1000);
    });
    expect(countdown()).toBe('59m 59s');

    fireEvent.click(screen.getByRole('button', { name: 'Cancel Timer' }));
    expect(isOpen()).toBe(false);
    expect(timer()).toEqual({ active: false, endTime: null, remainingSeconds: 0 });
  });

  it('"Fade out at the end" is on until switched off, and the choice is stored', () => {
    open();
    const fadeSwitch = () => screen.getByRole('switch', { name: 'Fade out at the end' });
    expect(fadeSwitch().getAttribute('aria-checked')).toBe('true');
    fireEvent.click(fadeSwitch());
    expect(fadeSwitch().getAttribute('aria-checked')).toBe('false');
    expect(window.localStorage.getItem('velmirana_sleep_fade_out')).toBe('off');
    fireEvent.click(fadeSwitch());
    expect(window.localStorage.getItem('velmirana_sleep_fade_out')).toBe('on');
  });
});
