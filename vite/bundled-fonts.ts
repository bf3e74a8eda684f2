import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import type { Plugin } from 'vite';

interface FontFace {
  family: string;
  /** The @fontsource package, which also names its files. */
  packageName: string;
  weight: number;
  style: 'normal' | 'italic';
}

/** The faces the views use; the web-font service is unreachable offline, so they ship inside. */
const bundledFaces: FontFace[] = [
  ...[300, 400, 500, 600, 700].map((weight): FontFace => ({
    family: 'DM Sans',
    packageName: 'dm-sans',
    weight,
    style: 'normal',
  })),
  ...[300, 400, 500, 600, 700].map((weight): FontFace => ({
    family: 'Cormorant Garamond',
    packageName: 'cormorant-garamond',
    weight,
    style: 'normal',
  })),
  { family: 'Cormorant Garamond', packageName: 'cormorant-garamond', weight: 400, style: 'italic' },
];

const require = createRequire(import.meta.url);

function fontFaceRule({ family, packageName, weight, style }: FontFace): string {
  const file = require.resolve(
    `@fontsource/${packageName}/files/${packageName}-latin-${weight}-${style}.woff2`,
  );
  const data = readFileSync(file).toString('base64');
  return [
    '@font-face {',
    `  font-family: '${family}';`,
    `  font-style: ${style};`,
    '  font-display: swap;',
    `  font-weight: ${weight};`,
    `  src: url(data:font/woff2;base64,${data}) format('woff2');`,
    '}',
  ].join('\n');
}

const moduleId = 'virtual:bundled-fonts';
const resolvedId = `\0${moduleId}`;

/**
 * The latin faces as inline data, handed to the script as the text of a style sheet: in the
 * render-blocking style sheet they held up the first picture (the engine decodes inline fonts as
 * soon as a laid-out text needs them), so the script adds them once the window shows its first
 * frame, and the text swaps over to them. The UI stays the same six files.
 */
export function bundledFonts(): Plugin {
  return {
    name: 'velmirana-bundled-fonts',
    resolveId: (id) => (id === moduleId ? resolvedId : undefined),
    load: (id) =>
      id === resolvedId
        ? `export default ${JSON.stringify(bundledFaces.map(fontFaceRule).join('\n'))};`
        : undefined,
  };
}
