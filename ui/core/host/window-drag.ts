import { startWindowDragging } from './bridge';

const primaryButton = 0;

function startsWindowDrag(event: MouseEvent): boolean {
  if (event.button !== primaryButton || !(event.target instanceof Element)) return false;
  return event.target.closest('.drag-region') !== null && event.target.closest('.no-drag') === null;
}

/**
 * This webview ignores the app-region style, so a press on a drag area asks the host to move the
 * window. Returns the function that stops listening.
 */
export function enableWindowDragging(target: Document = document): () => void {
  const onMouseDown = (event: MouseEvent) => {
    // A failed drag request leaves the window where it is; there is nothing else to do.
    if (startsWindowDrag(event)) startWindowDragging().catch(() => undefined);
  };
  target.addEventListener('mousedown', onMouseDown);
  return () => target.removeEventListener('mousedown', onMouseDown);
}
