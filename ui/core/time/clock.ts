/**
 * The page's time: every deadline and time of day the player keeps is read here. It reads
 * Date.now at each call, so whatever moves Date.now (fake timers in a unit test, or a test that
 * moves the page's clock over DevTools, as a computer waking from sleep does) moves them all.
 */
export function now(): number {
  return Date.now();
}
