import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { PromotionNotice } from '../../core/station/promotions-feed';
import { NoticesTicker } from './NoticesTicker';

const notice = (text: string): PromotionNotice => ({ id: text, text, type: 'info', active: true });

describe('NoticesTicker', () => {
  it.each([
    [
      'two notices are joined by the bullet and written twice',
      [notice('A'), notice('B')],
      'A   •   B      A   •   B',
    ],
    ['one notice is written twice', [notice('🪷 Poya')], '🪷 Poya      🪷 Poya'],
  ])('%s', (_case, notices, text) => {
    const { container } = render(<NoticesTicker notices={notices} />);
    expect(container.querySelector('.marquee-text')?.textContent).toBe(text);
  });

  it('draws no band without notices', () => {
    const { container } = render(<NoticesTicker notices={[]} />);
    expect(container.innerHTML).toBe('');
  });
});
