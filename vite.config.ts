import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { defineConfig } from 'vitest/config';
import { bundledFonts } from './vite/bundled-fonts';
import { contentSecurityPolicyMeta } from './vite/content-security-policy';
import { checkOutputFiles, scriptBundleName, styleSheetName } from './vite/fixed-output';
import { preactAliases } from './vite/preact-aliases';
import { readStationProfile, stationProfileModule } from './vite/station-profile';

const repoRoot = import.meta.dirname;
const moduleBuild = (packageName: string) =>
  resolve(
    repoRoot,
    'node_modules',
    packageName,
    JSON.parse(readFileSync(resolve(repoRoot, 'node_modules', packageName, 'package.json'), 'utf8'))
      .module,
  );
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
  esbuild: { jsx: 'automatic' },
  build: {
    outDir: process.env.RENDERER_OUT ?? resolve(repoRoot, 'dist/renderer'),
    emptyOutDir: true,
    // The webview is Chromium 102.
    target: 'chrome102',
    modulePreload: { polyfill: false },
    rollupOptions: {
      onwarn: (warning, warn) => {
        // lucide-react marks its modules "use client" for server rendering, which has no meaning here.
        if (warning.code !== 'MODULE_LEVEL_DIRECTIVE') warn(warning);
      },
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
    // Libraries that import React must see the aliases too: they are bundled rather than loaded
    // as they are, each from its module build (their Node builds require React itself).
    alias: [
      ...preactAliases,
      { find: /^@testing-library\/react$/, replacement: moduleBuild('@testing-library/react') },
      { find: /^lucide-react$/, replacement: moduleBuild('lucide-react') },
    ],
    server: { deps: { inline: [/@testing-library\/react/, /zustand/, /lucide-react/] } },
  },
});
