// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { declarationsOf } from '../test/built-sheet';
import { saffronButtonChannels } from './accent';
import { composite, contrastRatio, parseColour, type Rgba } from './contrast';

// The backgrounds text and controls lie on, from the window's own colour up.
const MAIN = ['--bg-main'];
const SIDEBAR = [...MAIN, '--bg-sidebar'];
const PLAYER = [...MAIN, '--bg-player'];
const CARD = [...MAIN, '--bg-card'];
const CARD_HOVER = [...MAIN, '--bg-card-hover'];
const TAG = [...MAIN, '--tag-bg'];
const MODAL = ['--modal-bg'];
const TEXT_BACKGROUNDS = { MAIN, SIDEBAR, PLAYER, CARD, CARD_HOVER, TAG, MODAL };
// The title bar's own colours, as TitleBar draws them.
const TITLE_BAR = {
  dark: [...MAIN, 'rgba(10,6,16,0.8)'],
  light: [...MAIN, 'rgba(245,240,235,0.9)'],
};

const TEXT = 4.5;
const CONTROL = 3;

interface Pair {
  what: string;
  colour: string;
  on: string[];
  minimum: number;
}

const textPairs: Pair[] = [
  '--text-primary',
  '--text-secondary',
  '--text-tertiary',
  '--text-heading',
]
  .flatMap((colour) =>
    Object.entries(TEXT_BACKGROUNDS).map(([name, on]) => ({
      what: `${colour} on ${name}`,
      colour,
      on,
      minimum: TEXT,
    })),
  )
  .concat([
    {
      what: 'the chosen menu entry',
      colour: '--saffron-text',
      on: [...SIDEBAR, 'rgb(196 94 26 / 12%)'],
      minimum: TEXT,
    },
    { what: 'saffron text on a tag', colour: '--saffron-text', on: TAG, minimum: TEXT },
    { what: 'saffron text on a card', colour: '--saffron-text', on: CARD, minimum: TEXT },
    { what: 'a tag on a card', colour: '--saffron-text', on: [...CARD, '--tag-bg'], minimum: TEXT },
    {
      what: 'Do Not Disturb while on',
      colour: '--maroon-text',
      on: [...SIDEBAR, 'rgba(139,26,26,0.12)'],
      minimum: TEXT,
    },
    {
      what: 'the sleep-timer badge',
      colour: '--gold',
      on: [...SIDEBAR, 'rgba(212,168,83,0.12)', 'rgba(212,168,83,0.15)'],
      minimum: TEXT,
    },
    {
      what: 'the Clear buttons',
      colour: '--red-text',
      on: [...CARD, 'rgba(239,68,68,0.1)'],
      minimum: TEXT,
    },
    { what: '"Live Broadcast"', colour: '--red-text', on: MAIN, minimum: TEXT },
    { what: "the player bar's live line", colour: '--live-text', on: PLAYER, minimum: TEXT },
    {
      what: '"Skip to content", and a filled saffron button hovered',
      colour: '#ffffff',
      on: ['--saffron-deep'],
      minimum: TEXT,
    },
    {
      what: 'a filled saffron button',
      colour: '#ffffff',
      on: [`rgb(${saffronButtonChannels.join(' ')})`],
      minimum: TEXT,
    },
  ]);

const controlPairs: Pair[] = [
  { what: 'the focus ring on the window', colour: '--saffron', on: MAIN, minimum: CONTROL },
  { what: 'the focus ring on a card', colour: '--saffron', on: CARD, minimum: CONTROL },
  { what: 'the focus ring on the sidebar', colour: '--saffron', on: SIDEBAR, minimum: CONTROL },
  { what: 'the focus ring on the player bar', colour: '--saffron', on: PLAYER, minimum: CONTROL },
  {
    what: 'a switch turned off, on its card',
    colour: '--text-tertiary',
    on: CARD,
    minimum: CONTROL,
  },
  {
    what: "a switch's knob, off",
    colour: '#ffffff',
    on: [...CARD, '--text-tertiary'],
    minimum: CONTROL,
  },
  { what: "a switch's knob, on", colour: '#ffffff', on: ['--saffron'], minimum: CONTROL },
];

describe.each(['dark', 'light'] as const)('the %s theme', (theme) => {
  const tokens = declarationsOf(`.theme-${theme}`);
  const colourOf = (name: string): Rgba => {
    if (!name.startsWith('--')) return parseColour(name);
    const value = tokens.get(name);
    if (value === undefined) throw new Error(`no ${name} in .theme-${theme}`);
    return parseColour(value);
  };
  const ratioOf = ({ colour, on }: Pair) => {
    const below = on.map(colourOf);
    return contrastRatio(composite([...below, colourOf(colour)]), composite(below));
  };
  const pairs = [
    ...textPairs,
    ...controlPairs,
    {
      what: "the title bar's window buttons",
      colour: '--icon-muted',
      on: TITLE_BAR[theme],
      minimum: CONTROL,
    },
    {
      what: "the title bar's close button",
      colour: '--close-glyph',
      on: [...TITLE_BAR[theme], 'rgb(239 68 68 / 50%)'],
      minimum: CONTROL,
    },
  ];

  it.each(pairs)('$what: at least $minimum:1', (pair) => {
    const ratio = ratioOf(pair);
    expect(ratio, `${pair.what} is ${ratio.toFixed(2)}:1`).toBeGreaterThanOrEqual(pair.minimum);
  });
});

describe('contrast arithmetic', () => {
  it.each([
    ['black on white', '#000000', '#ffffff', 21],
    ['white on white', '#fff', '#ffffff', 1],
    ['WCAG grey #767676 on white', '#767676', '#ffffff', 4.54],
  ])('%s', (_name, first, second, expected) => {
    expect(contrastRatio(parseColour(first), parseColour(second))).toBeCloseTo(expected, 2);
  });

  it('lays a colour with opacity over what lies behind it', () => {
    expect(composite([parseColour('#000000'), parseColour('rgb(255 255 255 / 50%)')])).toEqual([
      127.5, 127.5, 127.5, 1,
    ]);
  });

  it('refuses what it cannot read', () => {
    expect(() => parseColour('var(--saffron)')).toThrow('not a colour');
  });
});
