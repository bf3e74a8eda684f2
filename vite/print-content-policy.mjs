// `node vite/print-content-policy.mjs <station profile>`: the resolved content policy as JSON, for
// CMake to write into the host's header (cmake/ContentPolicy.cmake).
import { readFileSync } from 'node:fs';
import { resolveContentPolicy } from './content-policy.mjs';

const [profilePath] = process.argv.slice(2);
if (!profilePath) {
  console.error('usage: print-content-policy.mjs <station profile>');
  process.exit(2);
}
const { hosts } = JSON.parse(readFileSync(profilePath, 'utf8'));
process.stdout.write(JSON.stringify(resolveContentPolicy(hosts)));
