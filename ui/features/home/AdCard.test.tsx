import { fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PromotionAd } from '../../core/station/promotions-feed';
import { AdCard } from './AdCard';
import { stubIntersectionObserver } from '../../test/intersection-observer-stub';

const ad = (extra: Partial<PromotionAd>): PromotionAd => ({
  id: 'dana',
  title: 'Support the station',
  active: true,
  ...extra,
});

describe('AdCard', () => {
  beforeEach(() => stubIntersectionObserver());
  afterEach(() => {
    vi.unstubAllGlobals();
    delete window.electronAPI;
  });

  it.each([
    ['its own label', { buttonLabel: 'Donate', linkUrl: 'https://dana' }, 'Donate'],
    ['"Learn More" without a label', { linkUrl: 'https://dana' }, 'Learn More'],
    ['"Learn More" for an empty label', { buttonLabel: '', linkUrl: 'https://dana' }, 'Learn More'],
  ])('a card with an address shows a button with %s that opens it', (_case, extra, label) => {
    const openExternal = vi.fn();
    window.electronAPI = { openExternal } as unknown as typeof window.electronAPI;
    render(<AdCard ad={ad(extra)} />);
    fireEvent.click(screen.getByRole('button', { name: label }));
    expect(openExternal).toHaveBeenCalledWith('https://dana');
  });

  it.each([
    ['no address', { buttonLabel: 'Donate' }],
    ['an empty address', { buttonLabel: 'Donate', linkUrl: '' }],
  ])('a card with %s has no button', (_case, extra) => {
    render(<AdCard ad={ad(extra)} />);
    expect(screen.getByText('Support the station')).toBeTruthy();
    expect(screen.queryByRole('button')).toBeNull();
  });
});
