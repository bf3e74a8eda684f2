import { act, cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { UpdateCheck } from './UpdateCheck';

const availableUpdate = {
  update_available: true,
  current_version: '1.0.0',
  latest_version: '1.1.0',
  changelog: { features: ['Mini player remembers its place'] },
  download_url: 'https://example.test/setup.exe',
};

function serviceAnswers(body: unknown) {
  const fetchMock = vi.fn(async () => ({ status: 200, json: async () => body }));
  vi.stubGlobal('fetch', fetchMock);
  return fetchMock;
}

async function showCheck(device: string) {
  render(<UpdateCheck currentVersion="1.0.0" device={device} />);
  // A task: the service's answer passes through several promises before the view is told.
  await act(() => new Promise((resolve) => setTimeout(resolve)));
}

describe('UpdateCheck', () => {
  beforeEach(() => {
    vi.stubGlobal('matchMedia', () => ({ matches: true }));
  });
  afterEach(() => {
    cleanup();
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it('opens the dialog for an available update and brings the version line back with "Later"', async () => {
    const fetchMock = serviceAnswers({ data: availableUpdate });
    await showCheck('win32');
    expect(fetchMock).toHaveBeenCalledOnce();
    expect(screen.getByRole('dialog')).toBeTruthy();
    expect(screen.queryByText('Version 1.0.0 (Windows)')).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Later' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByText('Version 1.0.0 (Windows)')).toBeTruthy();
  });

  it.each([
    ['no newer release', { data: { ...availableUpdate, update_available: false } }],
    ['an answer without data', { status: 'ok' }],
  ])('keeps the version line for %s', async (_case, body) => {
    serviceAnswers(body);
    await showCheck('darwin');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByText('Version 1.0.0 (macOS)')).toBeTruthy();
  });

  it('keeps the version line and logs once when the service is unreachable', async () => {
    const logError = vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.stubGlobal('fetch', () => Promise.reject(new TypeError('Failed to fetch')));
    await showCheck('linux');
    expect(screen.getByText('Version 1.0.0 (Linux)')).toBeTruthy();
    expect(logError).toHaveBeenCalledOnce();
  });
});
