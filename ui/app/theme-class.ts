import type { Stored, Theme } from '../core/preferences/preference-values';

const themeClasses = ['theme-dark', 'theme-light'];

/** Selects the colour tokens of the theme; an unknown theme matches no rule and stays dark. */
export function applyThemeClass(root: Element, theme: Stored<Theme>): void {
  root.classList.remove(...themeClasses);
  root.classList.add(`theme-${theme}`);
}
