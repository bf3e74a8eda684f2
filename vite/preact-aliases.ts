import type { Alias } from 'vite';

/**
 * The views import React's module names; Preact's compatibility layer stands in for them in the
 * bundle and in the tests alike (and in the type check, by tsconfig.json's `paths`), and JSX
 * compiles to Preact's own runtime. It is a tenth of React's size, and the engine compiles the
 * whole script afresh at every start (it keeps no code cache for the app scheme), so the smaller
 * runtime brings the first picture forward. zustand imports React too.
 */
export const preactAliases: Alias[] = [
  { find: /^react$/, replacement: 'preact/compat' },
  { find: /^react-dom$/, replacement: 'preact/compat' },
  { find: /^react-dom\/client$/, replacement: 'preact/compat/client' },
];
