import { resolve } from 'node:path';
import { defineConfig } from 'vitest/config';
import { bundledFonts } from './vite/bundled-fonts';
import { contentSecurityPolicyMeta } from './vite/content-security-policy';
import { checkOutputFiles, scriptBundleName, styleSheetName } from './vite/fixed-output';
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
  },
});
