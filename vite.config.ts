import { resolve } from 'node:path';
import { defineConfig } from 'vite';
import { readStationProfile, stationProfileModule } from './vite/station-profile';

const repoRoot = import.meta.dirname;
const profile = readStationProfile(
  process.env.STATION_PROFILE ?? resolve(repoRoot, 'station-profile.json'),
);

export default defineConfig({
  root: resolve(repoRoot, 'ui'),
  publicDir: resolve(repoRoot, 'ui/public'),
  base: './',
  plugins: [stationProfileModule(profile)],
  esbuild: { jsx: 'automatic' },
  build: {
    outDir: process.env.RENDERER_OUT ?? resolve(repoRoot, 'dist/renderer'),
    emptyOutDir: true,
    target: 'chrome102',
  },
  test: {
    environment: 'jsdom',
    include: ['**/*.test.{ts,tsx}'],
  },
});
