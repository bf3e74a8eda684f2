// Driving the main window's pages as a user does, by the names the buttons show, and reading
// back what they show.
import { waitFor } from './wait.mjs';

/** The sidebar's menu entry of each page and a text that only that page shows. */
export const PAGES = {
  home: { menu: 'Now Playing', marker: '24/7 Streaming' },
  schedule: { menu: 'Schedule', marker: 'Program Schedule' },
  history: { menu: 'History', marker: 'Play History' },
  settings: { menu: 'Settings', marker: 'Customize your listening experience' },
};

const xpathText = (text) => JSON.stringify(text);

/**
 * The first button whose visible text is `name`, optionally inside the element matched by the
 * XPath `within`. With `prefix` the text only starts with `name` (a button with a changing
 * badge or a description), with `contains` it holds it somewhere.
 */
export function findButton(page, name, { within = '', prefix = false, contains = false } = {}) {
  const text = 'normalize-space(.)';
  let test = `${text} = ${xpathText(name)}`;
  if (prefix) test = `starts-with(${text}, ${xpathText(name)})`;
  if (contains) test = `contains(${text}, ${xpathText(name)})`;
  return waitFor(async () => (await page.$x(`${within}//button[${test}]`))[0], {
    what: `a button "${name}"${within ? ` in ${within}` : ''}`,
  });
}

export async function clickButton(page, name, options) {
  await (await findButton(page, name, options)).click();
}

export const SIDEBAR = '//aside';
export const PAGE_AREA = '//main';

/** Opens a page from the sidebar's menu and waits until the page area shows it. */
export async function showPage(page, id) {
  const { menu, marker } = PAGES[id];
  await clickButton(page, menu, { within: SIDEBAR });
  await waitFor(() => page.$eval('main', (main, text) => main.textContent.includes(text), marker), {
    what: `the ${id} page ("${marker}")`,
  });
}

/**
 * The texts of the paragraphs and buttons of the page's section headed `heading`, or null when
 * the page has no such section.
 */
export function sectionTexts(page, heading) {
  return page.evaluate((wanted) => {
    const section = [...document.querySelectorAll('main section')].find(
      (candidate) => candidate.firstElementChild?.textContent.trim() === wanted,
    );
    if (!section) return null;
    const texts = (selector) =>
      [...section.querySelectorAll(selector)].map((element) => element.textContent.trim());
    return { paragraphs: texts('p'), buttons: texts('button').filter(Boolean) };
  }, heading);
}

/** The sidebar's "Sleep Timer" badge (whole minutes left), or null while no timer runs. */
export async function sleepTimerBadge(page) {
  const button = await findButton(page, 'Sleep Timer', { within: SIDEBAR, prefix: true });
  return button.evaluate((element) => element.textContent.replace('Sleep Timer', '') || null);
}

/**
 * Turns the Settings page's switch named `name` on or off, as a user does, and waits until it
 * says so; the page shown afterwards is Settings.
 */
export async function switchSetting(page, name, on) {
  await showPage(page, 'settings');
  const selector = `button[role="switch"][aria-label="${name}"]`;
  await page.waitForSelector(selector);
  const state = () => page.$eval(selector, (element) => element.getAttribute('aria-checked'));
  if ((await state()) !== String(on)) await page.click(selector);
  await waitFor(async () => (await state()) === String(on), {
    what: `"${name}" switched ${on ? 'on' : 'off'}`,
  });
}
