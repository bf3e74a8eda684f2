import type { Plugin } from 'vite';
import { resolveContentPolicy } from './content-policy.mjs';
import type { StationHosts } from './station-profile';

/** The document's own policy: the host's sources and the document-only ones of each directive. */
export function documentContentSecurityPolicy(hosts: StationHosts): string {
  return resolveContentPolicy(hosts).document;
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
