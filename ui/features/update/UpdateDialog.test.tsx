import { cleanup, fireEvent, render, screen, within } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { UpdateInfo } from '../../core/station/update-check';
import { UpdateDialog } from './UpdateDialog';

const update: UpdateInfo = {
  update_available: true,
  current_version: '1.0.0',
  latest_version: '1.2.0',
  changelog: { features: ['Sleep timer presets', 'Faster start'] },
  download_url: 'https://example.test/velmirana-1.2.0.exe',
};

function preferDarkScheme(dark: boolean) {
  vi.stubGlobal('matchMedia', (query: string) => ({
    matches: dark && query === '(prefers-color-scheme: dark)',
  }));
}

describe('UpdateDialog', () => {
  beforeEach(() => preferDarkScheme(true));
  afterEach(() => {
    cleanup();
    vi.unstubAllGlobals();
  });

  it.each([
    ['no update', null],
    ['update_available false', { ...update, update_available: false }],
  ])('shows nothing for %s', (_case, info) => {
    const { container } = render(<UpdateDialog update={info} onClose={() => {}} />);
    expect(container.innerHTML).toBe('');
  });

  it.each([
    ['with a changelog', update, ['Sleep timer presets', 'Faster start']],
    ['without a changelog', { ...update, changelog: { features: [] } }, []],
  ])('names both versions and lists the news %s', (_case, info, features) => {
    render(<UpdateDialog update={info} onClose={() => {}} />);
    const dialog = screen.getByRole('dialog');
    expect(within(dialog).getByText('New Version Available')).toBeTruthy();
    expect(within(dialog).getByText('Current Version:').textContent).toBe('Current Version: 1.0.0');
    expect(within(dialog).getByText('Latest Version:').textContent).toBe('Latest Version: 1.2.0');
    expect(within(dialog).getByText("What's New")).toBeTruthy();
    expect(
      within(dialog)
        .queryAllByRole('listitem')
        .map((item) => item.textContent),
    ).toEqual(features);
  });

  it('sits on the document body above everything, wherever it is rendered from', () => {
    const { container } = render(
      <div style={{ position: 'relative', zIndex: 50 }}>
        <UpdateDialog update={update} onClose={() => undefined} />
      </div>,
    );
    const dialog = screen.getByRole('dialog');
    expect(dialog.parentElement).toBe(document.body);
    expect(container.contains(dialog)).toBe(false);
    expect(dialog.style.zIndex).toBe('9999');
  });

  it('opens the download in a new browsing window and closes with "Later"', () => {
    const open = vi.fn();
    vi.stubGlobal('open', open);
    const onClose = vi.fn();
    render(<UpdateDialog update={update} onClose={onClose} />);
    fireEvent.click(screen.getByRole('button', { name: 'Download Update' }));
    expect(open).toHaveBeenCalledWith('https://example.test/velmirana-1.2.0.exe', '_blank');
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Later' }));
    expect(onClose).toHaveBeenCalledOnce();
  });

  it.each([
    ['dark', true, 'rgb(30, 30, 30)', 'rgb(51, 51, 51)'],
    ['light', false, 'rgb(255, 255, 255)', 'rgb(221, 221, 221)'],
  ])('follows a %s system colour scheme', (_case, dark, boxBackground, laterBackground) => {
    preferDarkScheme(dark);
    render(<UpdateDialog update={update} onClose={() => {}} />);
    const box = screen.getByRole('dialog').firstElementChild as HTMLElement;
    expect(box.style.background).toBe(boxBackground);
    expect(screen.getByRole('button', { name: 'Later' }).style.background).toBe(laterBackground);
  });
});
