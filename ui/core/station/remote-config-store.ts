import type * as v from 'valibot';
import { create } from 'zustand';
import {
  droppable,
  finiteNumber,
  looseSection,
  openableAddress,
  readDocument,
  section,
  textValue,
  webAddress,
} from './schema-fields';
import { builtInConfig, remoteConfigUrl, type RemoteConfig } from './station';

export type { RemoteConfig };

export const defaultRemoteConfig: RemoteConfig = builtInConfig;

/** Where the document is served outside the host, a proxy on its own origin serves the file. */
const relativeConfigPath = '/api-velmirana/desktop/config.json';

const sectionNames = ['stream', 'api', 'embeds', 'social', 'contact', 'app'] as const;

/** Whether `value` is a configuration at all: an object with every section present. */
export function isValidRemoteConfig(value: unknown): boolean {
  if (typeof value !== 'object' || value === null) return false;
  const record = value as Record<string, unknown>;
  return sectionNames.every((section) => Boolean(record[section]));
}

/**
 * The station's configuration document, field by field: one of the wrong type, or a link that is
 * no web address, is dropped (the built-in value stands in its place, see overBuiltIn). Members
 * not named here are kept.
 */
const remoteConfigDocument = looseSection({
  stream: section({ primary: droppable(webAddress), fallback: droppable(webAddress) }),
  api: section({ nowPlaying: droppable(webAddress), history: droppable(webAddress) }),
  embeds: section({ schedule: droppable(webAddress), history: droppable(webAddress) }),
  social: section({
    website: droppable(openableAddress),
    facebook: droppable(openableAddress),
    instagram: droppable(openableAddress),
    googlePlay: droppable(openableAddress),
    hosting: droppable(openableAddress),
  }),
  contact: section({
    phone: droppable(textValue),
    phone2: droppable(textValue),
    email: droppable(textValue),
    address: droppable(textValue),
  }),
  app: section({
    name: droppable(textValue),
    tagline: droppable(textValue),
    nowPlayingInterval: droppable(finiteNumber),
    promotionsUrl: droppable(webAddress),
  }),
  version: droppable(textValue),
  updatedAt: droppable(textValue),
});

type RemoteDocument = v.InferOutput<typeof remoteConfigDocument>;

/** The document read through its schema, or null when it is not a configuration at all. */
export function readRemoteConfig(value: unknown): RemoteDocument | null {
  if (!isValidRemoteConfig(value)) return null;
  return readDocument(remoteConfigDocument, value);
}

/** `builtIn` with each value of `given` in its place; one left out, empty or zero is not given. */
function sectionOverBuiltIn<T extends object>(builtIn: T, given: Partial<T>): T {
  return Object.fromEntries(
    Object.entries(builtIn).map(([key, value]) => [key, given[key as keyof T] || value]),
  ) as T;
}

/**
 * The built-in configuration with each value that the document gives in its place: merged once
 * here, so that every reader takes the values as they are.
 */
export function overBuiltIn(document: RemoteDocument): RemoteConfig & Record<string, unknown> {
  const sections = Object.fromEntries(
    sectionNames.map((name) => [name, sectionOverBuiltIn(builtInConfig[name], document[name])]),
  ) as Pick<RemoteConfig, (typeof sectionNames)[number]>;
  return { ...document, ...sections };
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
      const document = readRemoteConfig(await fetchRemoteDocument());
      if (document) {
        set({ ...overBuiltIn(document), loaded: true, source: 'remote' });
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
