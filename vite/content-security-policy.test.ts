// @vitest-environment node
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { documentContentSecurityPolicy } from './content-security-policy';
import { readStationProfile } from './station-profile';

const profileAt = (path: string) => readStationProfile(resolve(import.meta.dirname, '..', path));

describe('documentContentSecurityPolicy', () => {
  it.each([
    [
      'station-profile.json',
      "connect-src 'self' https://radio.velmirana.lk http://radio.velmirana.lk https://www.velmirana.lk wss: ws: ipc: http://ipc.localhost",
      "frame-src 'self' https://radio.velmirana.lk blob:",
      ['https://fonts.googleapis.com', 'https://fonts.gstatic.com'],
    ],
    [
      'tests/station/profile.json',
      "connect-src 'self' http://127.0.0.1:47810 wss: ws: ipc: http://ipc.localhost",
      "frame-src 'self' http://127.0.0.1:47810 blob:",
      ['http://127.0.0.1:47810', 'http://127.0.0.1:47810'],
    ],
  ])('allows the station hosts of %s', (profile, connectSources, frameSources, [sheets, files]) => {
    expect(documentContentSecurityPolicy(profileAt(profile).hosts).split('; ')).toEqual([
      "default-src 'self' asset: http://asset.localhost",
      "script-src 'self' 'unsafe-inline' 'unsafe-eval'",
      `style-src 'self' 'unsafe-inline' ${sheets}`,
      "img-src 'self' data: https: blob: asset: http://asset.localhost",
      "media-src 'self' https: blob: http:",
      `font-src 'self' data: ${files}`,
      connectSources,
      frameSources,
    ]);
  });

  it('takes only the origin of a host given with a path, in its http form where asked', () => {
    const hosts = {
      ...profileAt('station-profile.json').hosts,
      streamingApi: 'https://radio.example.org:8443/api/',
    };
    expect(documentContentSecurityPolicy(hosts).split('; ').slice(-2)).toEqual([
      "connect-src 'self' https://radio.example.org:8443 http://radio.example.org:8443 https://www.velmirana.lk wss: ws: ipc: http://ipc.localhost",
      "frame-src 'self' https://radio.example.org:8443 blob:",
    ]);
  });
});
