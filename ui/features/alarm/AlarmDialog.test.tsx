import { fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { useAlarmStore } from '../../core/alarm/alarm-store';
import { readStoredAlarm } from '../../core/alarm/stored-alarm';
import { AlarmDialog } from './AlarmDialog';

const initialAlarm = useAlarmStore.getState();
const switchOf = (name: string) => screen.getByRole('switch', { name });
const checked = (name: string) => switchOf(name).getAttribute('aria-checked');
const chosenDays = () =>
  screen
    .getAllByRole('button', { pressed: true })
    .map((button) => button.textContent)
    .join(' ');

beforeEach(() => {
  window.localStorage.clear();
  render(<AlarmDialog />);
});

afterEach(() => useAlarmStore.setState(initialAlarm, true));

describe('AlarmDialog', () => {
  it('starts at 05:00 on every day, off, fading in', () => {
    expect((screen.getByLabelText('Alarm time') as HTMLInputElement).value).toBe('05:00');
    expect(chosenDays()).toBe('Mon Tue Wed Thu Fri Sat Sun');
    expect([checked('Alarm on'), checked('Fade in over 1 minute')]).toEqual(['false', 'true']);
  });

  it('keeps every change at once: several days left out in a row, the time, the switches', () => {
    // Clicked faster than the dialog is drawn again.
    for (const button of ['Sat', 'Sun', 'Wed'].map((name) =>
      screen.getByRole('button', { name }),
    )) {
      button.click();
    }
    fireEvent.input(screen.getByLabelText('Alarm time'), { target: { value: '06:45' } });
    fireEvent.click(switchOf('Alarm on'));
    fireEvent.click(switchOf('Fade in over 1 minute'));

    expect(chosenDays()).toBe('Mon Tue Thu Fri');
    expect(readStoredAlarm()).toEqual({
      on: true,
      minuteOfDay: 6 * 60 + 45,
      days: [1, 2, 4, 5],
      fadeIn: false,
    });
  });

  it('chooses a day left out again', () => {
    fireEvent.click(screen.getByRole('button', { name: 'Tue' }));
    fireEvent.click(screen.getByRole('button', { name: 'Tue' }));
    expect(readStoredAlarm().days).toEqual([0, 1, 2, 3, 4, 5, 6]);
  });
});
