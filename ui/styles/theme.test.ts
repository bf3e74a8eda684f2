// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { builtSheet as sheet, declarationsOf, sourceSheet as cssText } from '../test/built-sheet';

// [token, dark, light]
const tokens: [string, string, string][] = [
  ['--saffron', '#c45e1a', '#c45e1a'],
  ['--saffron-light', '#e8853f', '#e8853f'],
  ['--saffron-deep', '#8b3a0e', '#8b3a0e'],
  ['--saffron-text', '#ca6e31', '#9f4c15'],
  ['--gold', '#d4a853', '#79601f'],
  ['--gold-light', '#f0d9a0', '#d4b363'],
  ['--maroon', '#8b1a1a', '#8b1a1a'],
  ['--maroon-text', '#b77171', '#8b1a1a'],
  ['--red-text', '#f04747', '#b63434'],
  ['--live-text', 'rgb(248 113 113 / 80%)', '#b63434'],
  ['--surface-0', '#0a0610', '#ffffff'],
  ['--surface-1', '#0e0a14', '#faf7f4'],
  ['--surface-2', '#16121c', '#f5f0eb'],
  ['--surface-3', '#1e1a24', '#ede6de'],
  ['--surface-4', '#26222e', '#e5dcd3'],
  ['--bg-main', '#0e0a14', '#faf7f4'],
  ['--bg-sidebar', 'rgba(10, 6, 16, 0.5)', '#f5f0eb'],
  ['--bg-player', 'rgba(10, 6, 16, 0.9)', 'rgba(245, 240, 235, 0.97)'],
  ['--bg-card', 'rgba(255, 255, 255, 0.03)', 'rgba(0, 0, 0, 0.04)'],
  ['--bg-card-hover', 'rgba(255, 255, 255, 0.06)', 'rgba(0, 0, 0, 0.07)'],
  ['--border', 'rgba(255, 255, 255, 0.06)', 'rgba(0, 0, 0, 0.1)'],
  ['--border-accent', 'rgba(255, 255, 255, 0.08)', 'rgba(0, 0, 0, 0.14)'],
  ['--text-primary', '#f0eae0', '#2c1810'],
  ['--text-secondary', 'rgba(255, 255, 255, 0.55)', '#6b5b50'],
  ['--text-tertiary', 'rgba(255, 255, 255, 0.46)', '#70655c'],
  ['--text-heading', '#ffffff', '#1a0f08'],
  ['--overlay-bg', 'rgba(0, 0, 0, 0.6)', 'rgba(0, 0, 0, 0.4)'],
  ['--modal-bg', '#1e1a24', '#ffffff'],
  ['--tag-bg', 'rgb(196 94 26 / 12%)', 'rgb(196 94 26 / 10%)'],
  ['--active-bg', 'rgb(196 94 26 / 12%)', 'rgb(196 94 26 / 10%)'],
  ['--icon-muted', 'rgba(255, 255, 255, 0.4)', 'rgba(44, 24, 16, 0.48)'],
  ['--close-glyph', 'rgba(255, 255, 255, 0.5)', 'rgba(44, 24, 16, 0.6)'],
];

describe('colour tokens', () => {
  const root = declarationsOf(':root');
  const dark = declarationsOf('.theme-dark');
  const light = declarationsOf('.theme-light');

  it.each(tokens)(
    '%s is %s in dark (also the root default) and %s in light',
    (token, darkValue, lightValue) => {
      expect(dark.get(token)?.toLowerCase()).toBe(darkValue);
      expect(root.get(token)?.toLowerCase()).toBe(darkValue);
      expect(light.get(token)?.toLowerCase()).toBe(lightValue);
    },
  );

  it('defines no token beyond the two sets', () => {
    const defined = (set: Map<string, string>) =>
      [...set.keys()].filter((prop) => prop.startsWith('--')).sort();
    const expected = tokens.map(([token]) => token).sort();
    expect(defined(dark)).toEqual(expected);
    expect(defined(light)).toEqual(expected);
  });
});

describe('named classes', () => {
  it.each(['.drag-region', '.no-drag'])(
    '%s sets app-region in plain and prefixed form',
    (selector) => {
      const value = selector === '.drag-region' ? 'drag' : 'no-drag';
      const declarations = declarationsOf(selector);
      expect(declarations.get('app-region')).toBe(value);
      expect(declarations.get('-webkit-app-region')).toBe(value);
    },
  );

  it('shows the film grain only under the dark theme', () => {
    const grainSelectors: string[] = [];
    sheet.walkRules((rule) => {
      if (rule.selector.includes('grain-overlay')) grainSelectors.push(rule.selector);
    });
    expect(grainSelectors).toEqual(['.theme-dark .grain-overlay']);
    const grain = decodeURIComponent(
      declarationsOf('.theme-dark .grain-overlay').get('background-image') ?? '',
    );
    expect(grain).toMatch(
      /feTurbulence type='fractalNoise' baseFrequency='0.9' numOctaves='4' stitchTiles='stitch'/,
    );
    // A grain layer's 50 % opacity over the image's 3 %, on tiles of the noise's own size.
    expect(grain).toMatch(/filter='url\(#grain\)' opacity='0.015'/);
    expect(grain).toMatch(/<svg width='256' height='256' viewBox='0 0 256 256'/);
  });
});

it('uses no style feature newer than the Chromium 102 engine', () => {
  expect(cssText).not.toMatch(/color-mix\(|:has\(|@container|\s&[\s.:]/);
});

it.each([
  ['the pointer is over it', '.marquee-band:hover .marquee-text'],
  ['it holds the focus', '.marquee-band:focus-within .marquee-text'],
  ['its pause button is pressed', '.marquee-band[data-paused] .marquee-text'],
])('the notices line stands still while %s', (_case, selector) => {
  expect(declarationsOf(selector).get('animation-play-state')).toBe('paused');
});
