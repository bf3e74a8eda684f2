/** The mini-player window loads the same document on the "#/mini" route. */
export function isMiniWindow(): boolean {
  return window.location.hash.startsWith('#/mini');
}
