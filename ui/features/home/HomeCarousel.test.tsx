import { act, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CarouselItem } from './carousel-items';
import { HomeCarousel } from './HomeCarousel';
import { stubIntersectionObserver } from '../../test/intersection-observer-stub';

const slide = (title: string, extra: Partial<CarouselItem> = {}): CarouselItem => ({
  imageUrl: `${title}.jpg`,
  title,
  subtitle: '',
  ...extra,
});
const three = [slide('A'), slide('B'), slide('C')];

const shownTitle = () => screen.getByRole('group').getAttribute('aria-label');
const wait = (ms: number) =>
  act(() => {
    vi.advanceTimersByTime(ms);
  });
const press = (name: string) => fireEvent.click(screen.getByRole('button', { name }));

describe('HomeCarousel', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    stubIntersectionObserver();
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
    delete window.electronAPI;
  });

  it('advances every 5000 ms and wraps from the last slide to the first', () => {
    render(<HomeCarousel items={three} />);
    const seen = [shownTitle()];
    for (let step = 0; step < 3; step++) {
      wait(5000);
      seen.push(shownTitle());
    }
    expect(seen).toEqual(['A', 'B', 'C', 'A']);
  });

  it('restarts the period when the list length changes, not when moved by hand', () => {
    const { rerender } = render(<HomeCarousel items={three} />);
    wait(4000);
    press('Next');
    wait(1000);
    expect(shownTitle()).toBe('C');

    wait(4000);
    rerender(<HomeCarousel items={[...three, slide('D')]} />);
    wait(1000);
    expect(shownTitle()).toBe('C');
    wait(4000);
    expect(shownTitle()).toBe('D');
  });

  it.each([
    ['Previous from the first shows the last', ['Previous'], 'C'],
    ['Next from the last shows the first', ['Next', 'Next', 'Next'], 'A'],
    ['a dot shows its slide', ['Show B'], 'B'],
  ])('%s', (_case, presses, expected) => {
    render(<HomeCarousel items={three} />);
    presses.forEach(press);
    expect(shownTitle()).toBe(expected);
  });

  it.each([
    ['two items remain', [slide('A'), slide('B')]],
    ['a single item remains', [slide('A')]],
  ])('comes back to the first slide when the shown one is dropped: %s', (_case, shorter) => {
    const { rerender } = render(<HomeCarousel items={three} />);
    press('Show C');
    rerender(<HomeCarousel items={shorter} />);
    expect(shownTitle()).toBe('A');
  });

  it('shows a single item without arrows, dots or rotation', () => {
    render(<HomeCarousel items={[slide('A')]} />);
    wait(15000);
    expect(shownTitle()).toBe('A');
    expect(screen.queryAllByRole('button')).toEqual([]);
  });

  it('gives a link button only to banner slides with an address, opening the shown one', () => {
    const openExternal = vi.fn();
    window.electronAPI = { openExternal } as unknown as typeof window.electronAPI;
    const items = [
      slide('Poya', { linkUrl: 'https://poya', isPromotion: true }),
      slide('Retreat', { isPromotion: true }),
      slide('Track', { linkUrl: 'https://track' }),
      slide('Dana', { linkUrl: 'https://dana', isPromotion: true }),
    ];
    render(<HomeCarousel items={items} />);
    const linkButtons = (title: string) =>
      screen.queryAllByRole('button', { name: `Open ${title}`, hidden: true });
    expect(items.map((item) => linkButtons(item.title).length)).toEqual([1, 0, 0, 1]);

    press('Previous');
    press('Open Dana');
    expect(openExternal).toHaveBeenCalledWith('https://dana');
  });

  describe('held still', () => {
    const carousel = () => screen.getByRole('button', { name: 'Pause slides' }).parentElement!;

    it.each([
      ['its pause button is pressed', () => press('Pause slides'), () => press('Pause slides')],
      [
        'the pointer is over it',
        () => fireEvent.pointerEnter(carousel()),
        () => fireEvent.pointerLeave(carousel()),
      ],
      [
        'it holds the focus',
        () => screen.getByRole('button', { name: 'Next' }).focus(),
        () => screen.getByRole('button', { name: 'Next' }).blur(),
      ],
    ])('stands still while %s, and turns again after', (_case, hold, release) => {
      render(<HomeCarousel items={three} />);
      act(hold);
      wait(5000);
      expect(shownTitle()).toBe('A');
      act(release);
      wait(5000);
      expect(shownTitle()).toBe('B');
    });

    it('says whether its pause button is pressed', () => {
      render(<HomeCarousel items={three} />);
      const button = screen.getByRole('button', { name: 'Pause slides' });
      expect(button.getAttribute('aria-pressed')).toBe('false');
      press('Pause slides');
      expect(button.getAttribute('aria-pressed')).toBe('true');
    });
  });
});
