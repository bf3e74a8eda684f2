import { afterEach, describe, expect, it, vi } from 'vitest';
import { updateServiceUrl } from './station';
import { fetchUpdateInfo, platformLabel } from './update-check';

const answer = (body: unknown, status = 200) => ({
  status,
  ok: status < 400,
  json: async () => body,
});

const update = {
  update_available: true,
  current_version: '1.0.0',
  latest_version: '1.1.0',
  download_url: 'https://example.test/setup.exe',
};

describe('platformLabel', () => {
  it.each([
    ['win', 'Windows'],
    ['win32', 'Windows'],
    ['darwin', 'macOS'],
    ['linux', 'Linux'],
    ['Win32', 'Linux'],
    ['', 'Linux'],
  ])('"%s" is labelled %s', (device, label) => {
    expect(platformLabel(device)).toBe(label);
  });
});

describe('fetchUpdateInfo', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });

  it.each([
    [
      'the given values, unescaped',
      ['2.0 beta', 'win&32'],
      '?current_version=2.0 beta&device=win&32',
    ],
    ['"1.0.0" and "win" without values', [], '?current_version=1.0.0&device=win'],
  ])('asks the update service with %s', async (_case, args, query) => {
    const fetchMock = vi.fn(async () => answer({ data: update }));
    vi.stubGlobal('fetch', fetchMock);
    await fetchUpdateInfo(...(args as [string?, string?]));
    expect(fetchMock).toHaveBeenCalledWith(`${updateServiceUrl}${query}`);
  });

  it.each([
    ['a success', answer({ data: update }), { ...update, changelog: { features: [] } }],
    [
      'an error status with a JSON body',
      answer({ data: update }, 500),
      { ...update, changelog: { features: [] } },
    ],
    ['an answer without data', answer({ message: 'up to date' }), null],
  ])('gives the data of %s', async (_case, response, expected) => {
    vi.stubGlobal('fetch', async () => response);
    expect(await fetchUpdateInfo('1.0.0', 'win32')).toEqual(expected);
  });

  it.each([
    ['the service is unreachable', () => Promise.reject(new TypeError('Failed to fetch'))],
    [
      'the body is not JSON',
      async () => ({ json: () => Promise.reject(new SyntaxError('Unexpected token <')) }),
    ],
  ])('logs the failure and gives null when %s', async (_case, fetchMock) => {
    const logError = vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.stubGlobal('fetch', fetchMock);
    expect(await fetchUpdateInfo('1.0.0', 'win32')).toBeNull();
    expect(logError).toHaveBeenCalledOnce();
    expect(logError).toHaveBeenCalledWith('Update check failed', expect.any(Error));
  });
});
