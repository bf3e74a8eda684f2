import { readFileSync } from 'node:fs';
import type { Plugin } from 'vite';

export interface StationHosts {
  website: string;
  streamingApi: string;
  fontStyleSheets: string;
  fontFiles: string;
}

export interface StationProfile {
  hosts: StationHosts;
  [field: string]: unknown;
}

export function readStationProfile(path: string): StationProfile {
  return JSON.parse(readFileSync(path, 'utf8')) as StationProfile;
}

const moduleId = 'virtual:station-profile';
const resolvedId = `\0${moduleId}`;

/** Gives the UI its station data from the profile, so no station address lives in its sources. */
export function stationProfileModule(profile: StationProfile): Plugin {
  return {
    name: 'velmirana-station-profile',
    resolveId: (id) => (id === moduleId ? resolvedId : undefined),
    load: (id) => (id === resolvedId ? `export default ${JSON.stringify(profile)};` : undefined),
  };
}
