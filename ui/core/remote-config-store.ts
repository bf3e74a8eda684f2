import { create } from 'zustand';
import { builtInConfig, remoteConfigUrl, type RemoteConfig } from './station';

export type { RemoteConfig };

export const defaultRemoteConfig: RemoteConfig = builtInConfig;

/** Where the document is served outside the host, a proxy on its own origin serves the file. */
const relativeConfigPath = '/api-velmirana/desktop/config.json';

const sectionNames = ['stream', 'api', 'embeds', 'social', 'contact', 'app'] as const;

export function isValidRemoteConfig(value: unknown): value is RemoteConfig {
  if (typeof value !== 'object' || value === null) return false;
  const record = value as Record<string, unknown>;
  return sectionNames.every((section) => Boolean(record[section]));
}

export interface RemoteConfigState extends RemoteConfig {
  loaded: boolean;
  source: 'default' | 'remote';
  init(): Promise<void>;
  [extraField: string]: unknown;
}

async function fetchRemoteDocument(): Promise<unknown> {
  const bridge = window.electronAPI;
  if (bridge?.fetchJson) return bridge.fetchJson(remoteConfigUrl);
  if (typeof fetch !== 'function') return null;
  const response = await fetch(relativeConfigPath);
  return response.ok ? response.json() : null;
}

export const useRemoteConfigStore = create<RemoteConfigState>()((set) => ({
  ...defaultRemoteConfig,
  loaded: false,
  source: 'default',

  init: async () => {
    try {
      const document = await fetchRemoteDocument();
      if (isValidRemoteConfig(document)) {
        set({ ...document, loaded: true, source: 'remote' });
        console.info('[RemoteConfig] Loaded from remote:', document.version, document.updatedAt);
        return;
      }
      console.warn('[RemoteConfig] Remote payload invalid — using hardcoded defaults');
    } catch (error) {
      console.warn('[RemoteConfig] Fetch failed — using hardcoded defaults:', error);
    }
    set({ ...defaultRemoteConfig, loaded: true, source: 'default' });
  },
}));
