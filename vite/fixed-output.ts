import { readdirSync, readFileSync } from 'node:fs';
import { join, relative, resolve } from 'node:path';
import type { Plugin } from 'vite';

/** The host embeds exactly these files under these names; CMake reads the same list. */
const expectedFiles = (
  JSON.parse(readFileSync(resolve(import.meta.dirname, 'renderer-files.json'), 'utf8')) as {
    files: string[];
  }
).files;

function named(extension: string): string {
  const found = expectedFiles.find(
    (file) => file.startsWith('assets/index-') && file.endsWith(extension),
  );
  if (!found) throw new Error(`vite/renderer-files.json names no assets/index-*${extension}`);
  return found;
}

export const scriptBundleName = named('.js');
export const styleSheetName = named('.css');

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
      if (written.join('\n') !== [...expectedFiles].sort().join('\n')) {
        throw new Error(
          `the UI build must write exactly ${expectedFiles.join(', ')}; it wrote ${written.join(', ')}`,
        );
      }
    },
  };
}
