// The content policy of content-policy.json with the station's hosts put in. The UI build writes
// its document line into the meta element; CMake writes its lines into the host's header
// (vite/print-content-policy.mjs). Plain JavaScript, so that CMake runs it with node alone.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

/**
 * @typedef {{ name: string, sources: string[], documentOnly?: string[] }} PolicyRow
 * @typedef {import('./station-profile').StationHosts} StationHosts
 * @typedef {{ served: string, document: string, sources: Record<string, string[]> }} ResolvedPolicy
 */

const tablePath = resolve(import.meta.dirname, '..', 'content-policy.json');

/** @returns {PolicyRow[]} */
function readPolicyRows() {
  return JSON.parse(readFileSync(tablePath, 'utf8')).directives;
}

/**
 * A source as written, or the origin of the station host it names: `{host}` or `{host:http}`.
 * @param {string} source
 * @param {StationHosts} hosts
 */
function resolveSource(source, hosts) {
  const named = /^\{(\w+)(:http)?\}$/.exec(source);
  if (!named) return source;
  const [, name, overHttp] = named;
  if (!Object.hasOwn(hosts, name)) {
    throw new Error(`content-policy.json names an unknown station host: ${name}`);
  }
  const origin = new URL(hosts[/** @type {keyof StationHosts} */ (name)]).origin;
  return overHttp ? origin.replace(/^https:/, 'http:') : origin;
}

/**
 * Each source once, in the order first written.
 * @param {string[]} written
 * @param {StationHosts} hosts
 */
const resolveAll = (written, hosts) => [...new Set(written.map((s) => resolveSource(s, hosts)))];

/**
 * The host's line (sent with every document it serves: each directive's `sources`, each ended by
 * a semicolon), the document's line (its meta element: `sources` and `documentOnly`), and each
 * directive's host sources.
 * @param {StationHosts} hosts
 * @returns {ResolvedPolicy}
 */
export function resolveContentPolicy(hosts) {
  const rows = readPolicyRows();
  const sources = Object.fromEntries(
    rows.map(({ name, sources: written }) => [name, resolveAll(written, hosts)]),
  );
  const served = rows.map(({ name }) => `${[name, ...sources[name]].join(' ')};`).join(' ');
  const document = rows
    .map(({ name, sources: written, documentOnly = [] }) =>
      [name, ...resolveAll([...written, ...documentOnly], hosts)].join(' '),
    )
    .join('; ');
  return { served, document, sources };
}
