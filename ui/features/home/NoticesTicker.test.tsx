import { fireEvent, render, screen } from '@testing-library/preact';
import { describe, expect, it } from 'vitest';
import type { PromotionNotice } from '../../core/station/promotions-feed';
import { NoticesTicker } from './NoticesTicker';

const notice = (text: string): PromotionNotice => ({ id: text, text, type: 'info', active: true });

describe('NoticesTicker', () => {
  it.each([
    ['two notices are joined by the bullet', [notice('A'), notice('B')], 'A   •   B'],
    ['one notice', [notice('🪷 Poya')], '🪷 Poya'],
  ])('%s, written twice; without its repeat the line reads once', (_case, notices, once) => {
    const { container } = render(<NoticesTicker notices={notices} />);
    const line = container.querySelector('.marquee-text')!;
    expect(line.textContent).toBe(`${once}      ${once}`);
    // What a line that stands still shows (reduced motion), and what a screen reader reads.
    line.querySelector('[aria-hidden="true"].marquee-repeat')?.remove();
    expect(line.textContent).toBe(once);
  });

  it('draws no band without notices', () => {
    const { container } = render(<NoticesTicker notices={[]} />);
    expect(container.innerHTML).toBe('');
  });

  it('its pause button holds the line still until pressed again', () => {
    const { container } = render(<NoticesTicker notices={[notice('A')]} />);
    const band = container.querySelector('.marquee-band')!;
    const button = screen.getByRole('button', { name: 'Pause notices' });
    fireEvent.click(button);
    expect([band.hasAttribute('data-paused'), button.getAttribute('aria-pressed')]).toEqual([
      true,
      'true',
    ]);
    fireEvent.click(button);
    expect([band.hasAttribute('data-paused'), button.getAttribute('aria-pressed')]).toEqual([
      false,
      'false',
    ]);
  });
});
