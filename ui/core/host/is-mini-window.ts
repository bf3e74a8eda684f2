import type { WindowRole } from './bridge-protocol';
import type { QtHostObject } from './host-channel';

export type { WindowRole };

let roleFromHost: WindowRole | undefined;

/**
 * Asks the host which window this document is in; done once before the first render. A page of
 * the station cannot change the answer by changing this document's address.
 */
export async function loadWindowRole(hostReady: Promise<QtHostObject> | undefined = window.__host) {
  if (!hostReady) return;
  const host = await hostReady;
  roleFromHost = host.role === 'mini' ? 'mini' : 'main';
}

/**
 * The role of this window. Outside the host (a plain browser, tests) the mini player is the
 * "#/mini" route; inside it only the host's answer counts, and it is "main" until it is known.
 */
export function windowRole(): WindowRole {
  if (roleFromHost) return roleFromHost;
  if (window.__host) return 'main';
  return window.location.hash.startsWith('#/mini') ? 'mini' : 'main';
}

export function isMiniWindow(): boolean {
  return windowRole() === 'mini';
}
