import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ElectronAPI } from '../host/bridge';
import {
  defaultRemoteConfig,
  isValidRemoteConfig,
  useRemoteConfigStore,
} from './remote-config-store';
import { remoteConfigUrl } from './station';

const initialState = useRemoteConfigStore.getState();
const invalidWarning = '[RemoteConfig] Remote payload invalid — using hardcoded defaults';
const failedWarning = '[RemoteConfig] Fetch failed — using hardcoded defaults:';

const remoteDocument = {
  ...defaultRemoteConfig,
  version: '1.0.3',
  updatedAt: '2026-04-01T00:00:00Z',
  stream: { primary: 'https://radio.example/listen/radio.mp3' },
  announcement: 'new studio',
};

function bridgeAnswering(document: unknown) {
  const fetchJson = vi.fn().mockResolvedValue(document);
  window.electronAPI = { fetchJson } as unknown as ElectronAPI;
  return fetchJson;
}

beforeEach(() => {
  useRemoteConfigStore.setState(initialState, true);
  vi.spyOn(console, 'info').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

afterEach(() => {
  delete window.electronAPI;
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const withoutSection = (section: string) =>
  Object.fromEntries(Object.entries(defaultRemoteConfig).filter(([name]) => name !== section));

describe('isValidRemoteConfig', () => {
  it.each([
    ['the built-in record', defaultRemoteConfig, true],
    ['an empty app section', { ...defaultRemoteConfig, app: {} }, true],
    ['a record without contact', withoutSection('contact'), false],
    ['an empty-text social section', { ...defaultRemoteConfig, social: '' }, false],
    ['a null stream section', { ...defaultRemoteConfig, stream: null }, false],
    ['a zero api section', { ...defaultRemoteConfig, api: 0 }, false],
    ['an array', [defaultRemoteConfig], false],
    ['null', null, false],
    ['a text', 'config', false],
  ])('%s → %s', (_case, value, valid) => {
    expect(isValidRemoteConfig(value)).toBe(valid);
  });
});

describe('init', () => {
  it('starts from the built-in record', () => {
    expect(useRemoteConfigStore.getState()).toMatchObject({
      ...defaultRemoteConfig,
      loaded: false,
      source: 'default',
    });
  });

  it('takes a valid remote document through the bridge over the built-in record', async () => {
    const fetchJson = bridgeAnswering(remoteDocument);
    await useRemoteConfigStore.getState().init();

    const state = useRemoteConfigStore.getState();
    expect(fetchJson).toHaveBeenCalledWith(remoteConfigUrl);
    expect(state).toMatchObject({ loaded: true, source: 'remote', version: '1.0.3' });
    expect(state.stream).toEqual({
      primary: 'https://radio.example/listen/radio.mp3',
      fallback: defaultRemoteConfig.stream.fallback,
    });
    expect(state.announcement).toBe('new studio');
    expect(console.info).toHaveBeenCalledWith(
      '[RemoteConfig] Loaded from remote:',
      '1.0.3',
      '2026-04-01T00:00:00Z',
    );
  });

  it('keeps the built-in value where the document leaves one out, empty or of the wrong kind', async () => {
    bridgeAnswering({
      ...defaultRemoteConfig,
      stream: { primary: '', fallback: 'javascript:alert(1)' },
      app: { nowPlayingInterval: 'soon' },
    });
    await useRemoteConfigStore.getState().init();
    const { stream, app } = useRemoteConfigStore.getState();
    expect({ stream, app }).toEqual({
      stream: defaultRemoteConfig.stream,
      app: defaultRemoteConfig.app,
    });
  });

  it.each([
    ['the host could not fetch it', null],
    ['it lacks contact', withoutSection('contact')],
  ])('keeps the built-in record when %s', async (_case, document) => {
    bridgeAnswering(document);
    await useRemoteConfigStore.getState().init();
    expect(useRemoteConfigStore.getState()).toMatchObject({
      ...defaultRemoteConfig,
      loaded: true,
      source: 'default',
    });
    expect(console.warn).toHaveBeenCalledWith(invalidWarning);
  });

  describe('outside the host', () => {
    it('reads the document from its own origin', async () => {
      const fetchMock = vi.fn().mockResolvedValue({ ok: true, json: async () => remoteDocument });
      vi.stubGlobal('fetch', fetchMock);
      await useRemoteConfigStore.getState().init();
      expect(fetchMock).toHaveBeenCalledWith('/api-velmirana/desktop/config.json');
      expect(useRemoteConfigStore.getState().source).toBe('remote');
    });

    it('reports a failed status as an invalid document', async () => {
      vi.stubGlobal('fetch', vi.fn().mockResolvedValue({ ok: false, status: 404 }));
      await useRemoteConfigStore.getState().init();
      expect(console.warn).toHaveBeenCalledWith(invalidWarning);
      expect(useRemoteConfigStore.getState()).toMatchObject({ loaded: true, source: 'default' });
    });

    it.each([
      ['the network fails', vi.fn().mockRejectedValue(new TypeError('Failed to fetch'))],
      [
        'the body is not JSON',
        vi.fn().mockResolvedValue({ ok: true, json: () => Promise.reject(new SyntaxError('bad')) }),
      ],
    ])('logs the failure when %s', async (_case, fetchMock) => {
      vi.stubGlobal('fetch', fetchMock);
      await useRemoteConfigStore.getState().init();
      expect(console.warn).toHaveBeenCalledWith(failedWarning, expect.any(Error));
      expect(console.warn).toHaveBeenCalledTimes(1);
      expect(useRemoteConfigStore.getState()).toMatchObject({
        ...defaultRemoteConfig,
        loaded: true,
        source: 'default',
      });
    });
  });
});
