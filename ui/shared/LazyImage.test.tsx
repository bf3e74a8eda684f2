import { act, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { stubIntersectionObserver } from '../test/intersection-observer-stub';
import { LazyImage } from './LazyImage';

describe('LazyImage', () => {
  let viewport: ReturnType<typeof stubIntersectionObserver>;
  beforeEach(() => {
    viewport = stubIntersectionObserver();
  });
  afterEach(() => vi.unstubAllGlobals());

  it('requests its picture only once it comes within 100 px of the window', () => {
    render(<LazyImage src="cover.jpg" alt="Cover" />);
    const image = screen.getByAltText('Cover');
    expect(image.getAttribute('src')).toBeNull();
    expect(viewport.observers[0].options).toEqual({ rootMargin: '100px' });

    act(() => viewport.reveal());
    expect(image.getAttribute('src')).toBe('cover.jpg');
  });

  it.each([
    ['loads', fireEvent.load, { opacity: '1', visibility: '' }],
    ['fails to load', fireEvent.error, { opacity: '0', visibility: 'hidden' }],
  ])('when the picture %s it shows as %o', (_case, settle, look) => {
    render(<LazyImage src="cover.jpg" alt="Cover" />);
    const image = screen.getByAltText('Cover');
    act(() => viewport.reveal());
    expect(image.style.opacity).toBe('0');

    settle(image);
    expect({ opacity: image.style.opacity, visibility: image.style.visibility }).toEqual(look);
  });
});
