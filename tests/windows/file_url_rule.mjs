// The lint rule that keeps module-relative file paths working on Windows: Node-side code that
// takes a file URL's pathname is refused, the same path through fileURLToPath passes, and code
// that runs in the page (where the URL is no file) is left alone.
import { ESLint } from 'eslint';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('../..', import.meta.url));
const eslint = new ESLint({ cwd: root });
const rows = [
  [
    'pathname in a Node-side test',
    'ui/test/sample.ts',
    'new URL("../a.js", import.meta.url).pathname',
    true,
  ],
  [
    'fileURLToPath in a Node-side test',
    'ui/test/sample.ts',
    'fileURLToPath(new URL("../a.js", import.meta.url))',
    false,
  ],
  [
    'pathname in an e2e script',
    'tests/e2e/sample.mjs',
    'new URL("./a.js", import.meta.url).pathname',
    true,
  ],
  [
    'a request path in the station server',
    'tests/station/sample.mjs',
    'new URL(request.url, "http://x").pathname',
    false,
  ],
  [
    'pathname in page code',
    'ui/core/sample.ts',
    'new URL("./a.png", import.meta.url).pathname',
    false,
  ],
];
let failed = 0;
for (const [name, file, expression, refused] of rows) {
  const source = `import { fileURLToPath } from 'node:url';\nconst request = { url: '' };\nexport const path = ${expression};\nexport { fileURLToPath, request };\n`;
  const [result] = await eslint.lintText(source, { filePath: `${root}/${file}` });
  const found = result.messages.some((message) => message.ruleId === 'no-restricted-syntax');
  const ok = found === refused;
  if (!ok) failed += 1;
  console.log(`${ok ? 'ok    ' : 'FAILED'} ${name}: ${found ? 'refused' : 'passed'}`);
}
process.exit(failed === 0 ? 0 : 1);
