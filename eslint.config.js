import { readdirSync } from 'node:fs';
import js from '@eslint/js';
import importPlugin from 'eslint-plugin-import';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

// The UI's layers: core (bridge, stores, station data) knows no view; shared components know no
// feature; a feature reaches another only through that feature's index.ts; only the application
// root composes features, and it too only through their index.ts.
const features = readdirSync(new URL('./ui/features', import.meta.url));
const layerBoundaries = [
  { target: './ui/core', from: ['./ui/app', './ui/features', './ui/shared'] },
  { target: './ui/shared', from: ['./ui/app', './ui/features'] },
  { target: './ui/features', from: './ui/app' },
  ...features.map((feature) => ({
    target: './ui/app',
    from: `./ui/features/${feature}`,
    except: ['./index.ts'],
    message: `import from '../features/${feature}' (its index.ts), not from its insides`,
  })),
  ...features.flatMap((feature) =>
    features
      .filter((other) => other !== feature)
      .map((other) => ({
        target: `./ui/features/${feature}`,
        from: `./ui/features/${other}`,
        except: ['./index.ts'],
        message: `import from '../${other}' (its index.ts), not from its insides`,
      })),
  ),
];

// Code that runs in Node, where a module-relative URL names a file. Its `pathname` is no file path
// on Windows ("/D:/a/..." resolves to "D:\D:\a\..."); fileURLToPath gives the real one.
const nodeSideFiles = [
  'ui/test/**',
  'ui/**/*.test.{ts,tsx}',
  'tests/**/*.{js,mjs,ts}',
  'bench/**/*.mjs',
  'scripts/**/*.{js,mjs}',
  'vite/**/*.{ts,mjs}',
  '*.config.{js,ts}',
];
const fileUrlPathname = {
  selector:
    'MemberExpression[property.name="pathname"]:has(MetaProperty[meta.name="import"][property.name="meta"])',
  message: "a file URL's pathname is no path on Windows: use fileURLToPath from 'node:url'",
};

export default tseslint.config(
  { ignores: ['node_modules', 'dist', 'build', 'build-*'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    rules: {
      '@typescript-eslint/no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', ignoreRestSiblings: true },
      ],
    },
  },
  {
    files: ['ui/**/*.{ts,tsx}'],
    languageOptions: { globals: globals.browser },
    plugins: { 'react-hooks': reactHooks, import: importPlugin },
    settings: { 'import/resolver': { node: { extensions: ['.ts', '.tsx'] } } },
    rules: {
      ...reactHooks.configs.recommended.rules,
      'import/no-restricted-paths': ['error', { zones: layerBoundaries }],
    },
  },
  {
    files: ['tests/station/**/*.{js,mjs}', 'tests/windows/**/*.mjs'],
    languageOptions: { globals: globals.node },
  },
  {
    // Run inside the station's embedded pages and the bench's bare pages, not in node.
    files: ['tests/station/bridge-probe.js', 'bench/baseline/pages/*.js'],
    languageOptions: { globals: globals.browser },
  },
  {
    // Node scripts whose callbacks also run inside the player's pages.
    files: ['tests/e2e/**/*.{js,mjs}', 'bench/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
  {
    files: ['vite.config.ts', 'vite/**/*.{ts,mjs}', 'eslint.config.js'],
    languageOptions: { globals: globals.node },
  },
  {
    files: nodeSideFiles,
    rules: { 'no-restricted-syntax': ['error', fileUrlPathname] },
  },
);
