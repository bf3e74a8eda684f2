import type { Plugin } from 'vite';
import type { StationHosts } from './station-profile';

function httpForm(origin: string): string {
  return origin.replace(/^https:/, 'http:');
}

/** The document's own policy; it differs from the host's only in default-src. */
export function documentContentSecurityPolicy(hosts: StationHosts): string {
  const streamingServer = new URL(hosts.streamingApi).origin;
  const website = new URL(hosts.website).origin;
  const connectSources = new Set([
    "'self'",
    streamingServer,
    httpForm(streamingServer),
    website,
    'wss:',
    'ws:',
    'ipc:',
    'http://ipc.localhost',
  ]);
  const directives = [
    "default-src 'self' asset: http://asset.localhost",
    "script-src 'self' 'unsafe-inline' 'unsafe-eval'",
    `style-src 'self' 'unsafe-inline' ${new URL(hosts.fontStyleSheets).origin}`,
    "img-src 'self' data: https: blob: asset: http://asset.localhost",
    "media-src 'self' https: blob: http:",
    `font-src 'self' data: ${new URL(hosts.fontFiles).origin}`,
    `connect-src ${[...connectSources].join(' ')}`,
    `frame-src 'self' ${streamingServer} blob:`,
  ];
  return directives.join('; ');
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
