import { readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import type { Plugin } from 'vite';

/** The host embeds exactly these files under these names. */
export const scriptBundleName = 'assets/index-BaLrzULI.js';
export const styleSheetName = 'assets/index-DCdqZ1dU.css';
const expectedFiles = [
  'ads.json',
  'assets/icon.png',
  scriptBundleName,
  styleSheetName,
  'config.json',
  'index.html',
];

function listFiles(folder: string): string[] {
  return readdirSync(folder, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => relative(folder, join(entry.parentPath, entry.name)).replaceAll('\\', '/'))
    .sort();
}

/** Fails the build when it writes any other set of files than the host embeds. */
export function checkOutputFiles(): Plugin {
  let outDir = '';
  return {
    name: 'velmirana-check-output-files',
    apply: 'build',
    configResolved: (config) => {
      outDir = config.build.outDir;
    },
    closeBundle: () => {
      const written = listFiles(outDir);
      if (written.join('\n') !== expectedFiles.join('\n')) {
        throw new Error(
          `the UI build must write exactly ${expectedFiles.join(', ')}; it wrote ${written.join(', ')}`,
        );
      }
    },
  };
}
