// The alarm as a listener sets it in its dialog, and as the sidebar shows it. Driven in the DOM,
// so that it works with the main window hidden in the tray.
import { waitFor } from './wait.mjs';

export const ALARM_TITLE = 'Velmirana FM alarm';
const DAY_LABELS = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];

/** The sidebar's "Alarm" entry: its text ("Alarm05:00" while on) and its tooltip. */
export function alarmEntry(page) {
  return page.evaluate(() => {
    const entry = [...document.querySelectorAll('aside button')].find((button) =>
      button.textContent.startsWith('Alarm'),
    );
    return { text: entry.textContent, tooltip: entry.getAttribute('title') };
  });
}

/** Waits until the sidebar says the alarm rings next at `text` ("Mon 5 Jan, 05:00"). */
export function waitForNextRing(page, text) {
  return waitFor(async () => (await alarmEntry(page)).tooltip === `Next: ${text}`, {
    what: `the alarm's next ring to be ${text}`,
  });
}

/**
 * Opens the dialog from the sidebar, sets what is given ({ time: "05:00", days: ["Mon"], on,
 * fadeIn }) and closes it.
 */
export async function setAlarm(page, { time, days, on, fadeIn }) {
  await page.evaluate(() =>
    [...document.querySelectorAll('aside button')]
      .find((button) => button.textContent.startsWith('Alarm'))
      .click(),
  );
  await page.waitForSelector('[role="dialog"][aria-label="Alarm"]', { timeout: 5000 });
  await page.evaluate(
    ({ time, days, on, fadeIn, dayLabels }) => {
      const dialog = document.querySelector('[role="dialog"][aria-label="Alarm"]');
      if (time !== undefined) {
        const input = dialog.querySelector('input[type="time"]');
        Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, time);
        input.dispatchEvent(new Event('input', { bubbles: true }));
      }
      const buttons = [...dialog.querySelectorAll('button')];
      if (days !== undefined) {
        for (const label of dayLabels) {
          const button = buttons.find((candidate) => candidate.textContent === label);
          const chosen = button.getAttribute('aria-pressed') === 'true';
          if (chosen !== days.includes(label)) button.click();
        }
      }
      const flip = (name, wanted) => {
        if (wanted === undefined) return;
        const button = dialog.querySelector(`[role="switch"][aria-label="${name}"]`);
        if ((button.getAttribute('aria-checked') === 'true') !== wanted) button.click();
      };
      flip('Alarm on', on);
      flip('Fade in over 1 minute', fadeIn);
    },
    { time, days, on, fadeIn, dayLabels: DAY_LABELS },
  );
  const shown = await page.evaluate(() => {
    const dialog = document.querySelector('[role="dialog"][aria-label="Alarm"]');
    const state = {
      time: dialog.querySelector('input[type="time"]').value,
      days: [...dialog.querySelectorAll('button[aria-pressed="true"]')].map((b) => b.textContent),
    };
    dialog.querySelector('button[aria-label="Close"]').click();
    return state;
  });
  if (time !== undefined && shown.time !== time) throw new Error(`the dialog shows ${shown.time}`);
  await waitFor(async () => !(await page.$('[role="dialog"]')), { what: 'the dialog to close' });
}
