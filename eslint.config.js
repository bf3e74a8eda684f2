import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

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
    plugins: { 'react-hooks': reactHooks },
    rules: reactHooks.configs.recommended.rules,
  },
  {
    files: ['tests/station/**/*.{js,mjs}'],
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
    files: ['vite.config.ts', 'vite/**/*.ts', 'eslint.config.js'],
    languageOptions: { globals: globals.node },
  },
);
