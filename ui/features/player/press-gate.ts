/** Presses on a play button this close to the one before are the same press: a double click. */
export const samePressWithinMs = 600;

/**
 * Answers for each press of one button whether it counts: not when it follows the previous
 * press, counted or not, within `withinMs`. An impatient double click on "Play Live" so starts
 * the stream instead of starting and at once cancelling it. The desktop's media controls are no
 * button: their presses all count.
 */
export function createPressGate(
  withinMs = samePressWithinMs,
  now: () => number = () => performance.now(),
): () => boolean {
  let previous = -Infinity;
  return () => {
    const at = now();
    const counts = at - previous >= withinMs;
    previous = at;
    return counts;
  };
}
