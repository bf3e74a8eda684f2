/** How often the main window asks the script engine for a full collection. */
export const fullCollectionEveryMs = 60_000;

type Collect = () => void;

/**
 * Asks the script engine for a full collection once a minute, where the host has made `gc`
 * available (it does, with its engine switches). The page's script heap is small, so the engine
 * seldom collects in full by itself, and the document's own objects that died meanwhile (a
 * window that draws every frame makes them all along) pile up by many MiB an hour. The windows
 * share one page process and one script engine, so the main window's call serves both. Returns
 * the teardown; does nothing without `gc`.
 */
export function collectGarbageEveryMinute(
  collect: Collect | undefined = (globalThis as { gc?: Collect }).gc,
): () => void {
  if (typeof collect !== 'function') return () => {};
  const timer = window.setInterval(() => collect(), fullCollectionEveryMs);
  return () => window.clearInterval(timer);
}
