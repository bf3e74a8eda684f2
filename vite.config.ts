import { resolve } from 'node:path';
import { defineConfig } from 'vitest/config';
import { bundledFonts } from './vite/bundled-fonts';
import { contentSecurityPolicyMeta } from './vite/content-security-policy';
import { checkOutputFiles, scriptBundleName, styleSheetName } from './vite/fixed-output';
import { preactAliases } from './vite/preact-aliases';
import { readStationProfile, stationProfileModule } from './vite/station-profile';

const repoRoot = import.meta.dirname;
const profile = readStationProfile(
  process.env.STATION_PROFILE ?? resolve(repoRoot, 'station-profile.json'),
);

export default defineConfig({
  root: resolve(repoRoot, 'ui'),
  publicDir: resolve(repoRoot, 'ui/public'),
  base: './',
  plugins: [
    stationProfileModule(profile),
    bundledFonts(),
    contentSecurityPolicyMeta(profile.hosts),
    checkOutputFiles(),
  ],
  resolve: { alias: preactAliases },
  esbuild: { jsx: 'automatic', jsxImportSource: 'preact' },
  build: {
    outDir: process.env.RENDERER_OUT ?? resolve(repoRoot, 'dist/renderer'),
    emptyOutDir: true,
    // The webview is Chromium 102.
    target: 'chrome102',
    modulePreload: { polyfill: false },
    rollupOptions: {
      output: {
        entryFileNames: scriptBundleName,
        assetFileNames: (asset) =>
          asset.names.some((name) => name.endsWith('.css'))
            ? styleSheetName
            : 'assets/[name]-[hash][extname]',
      },
    },
  },
  test: {
    dir: repoRoot,
    include: ['ui/**/*.test.{ts,tsx}', 'vite/**/*.test.ts'],
    environment: 'jsdom',
    setupFiles: [resolve(repoRoot, 'ui/test/setup.ts')],
    alias: preactAliases,
    // zustand imports React: it is bundled rather than loaded as it is, so that it sees the aliases.
    server: { deps: { inline: [/zustand/] } },
  },
});
