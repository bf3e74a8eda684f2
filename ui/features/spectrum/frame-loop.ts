/** Calls `step` on every animation frame until the returned function is called. */
export function runEveryFrame(step: () => void): () => void {
  let handle = requestAnimationFrame(function tick() {
    step();
    handle = requestAnimationFrame(tick);
  });
  return () => cancelAnimationFrame(handle);
}
