import type { Alias } from 'vite';

/**
 * The views are written against React's modules; Preact's compatibility layer stands in for them
 * in the bundle and in the tests alike. It is a tenth of React's size, and the engine compiles
 * the whole script afresh at every start (it keeps no code cache for the app scheme), so the
 * smaller runtime brings the first picture forward.
 */
export const preactAliases: Alias[] = [
  { find: /^react$/, replacement: 'preact/compat' },
  { find: /^react-dom$/, replacement: 'preact/compat' },
  { find: /^react-dom\/client$/, replacement: 'preact/compat/client' },
  { find: /^react-dom\/test-utils$/, replacement: 'preact/test-utils' },
  { find: /^react\/jsx-runtime$/, replacement: 'preact/jsx-runtime' },
  { find: /^react\/jsx-dev-runtime$/, replacement: 'preact/jsx-dev-runtime' },
];
