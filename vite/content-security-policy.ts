import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import type { Plugin } from 'vite';
import type { StationHosts } from './station-profile';

/** A row of content-policy.json, the table the host's policy is generated from too. */
interface PolicyRow {
  name: string;
  sources: string[];
  documentOnly?: string[];
}

const policyRows = (
  JSON.parse(readFileSync(resolve(import.meta.dirname, '..', 'content-policy.json'), 'utf8')) as {
    directives: PolicyRow[];
  }
).directives;

/** A source as written, or the origin of the station host it names: `{host}` or `{host:http}`. */
function resolveSource(source: string, hosts: StationHosts): string {
  const named = /^\{(\w+)(:http)?\}$/.exec(source);
  if (!named) return source;
  const [, name, overHttp] = named;
  if (!Object.hasOwn(hosts, name)) {
    throw new Error(`content-policy.json names an unknown station host: ${name}`);
  }
  const origin = new URL(hosts[name as keyof StationHosts]).origin;
  return overHttp ? origin.replace(/^https:/, 'http:') : origin;
}

/** The document's own policy: the host's sources and the document-only ones of each directive. */
export function documentContentSecurityPolicy(hosts: StationHosts): string {
  return policyRows
    .map(({ name, sources, documentOnly = [] }) => {
      const resolved = new Set([...sources, ...documentOnly].map((s) => resolveSource(s, hosts)));
      return [name, ...resolved].join(' ');
    })
    .join('; ');
}

/**
 * Writes the policy of the station's hosts into the document's meta element, and the web-font
 * service's hosts into its links, so the markup names no host of its own.
 */
export function contentSecurityPolicyMeta(hosts: StationHosts): Plugin {
  const values: Record<string, string> = {
    '%CONTENT_SECURITY_POLICY%': documentContentSecurityPolicy(hosts),
    '%FONT_STYLESHEETS%': new URL(hosts.fontStyleSheets).origin,
    '%FONT_FILES%': new URL(hosts.fontFiles).origin,
  };
  return {
    name: 'velmirana-content-security-policy',
    transformIndexHtml: {
      order: 'pre',
      handler: (html) =>
        Object.entries(values).reduce((markup, [placeholder, value]) => {
          if (!markup.includes(placeholder)) throw new Error(`index.html lacks ${placeholder}`);
          return markup.replaceAll(placeholder, value);
        }, html),
    },
  };
}
