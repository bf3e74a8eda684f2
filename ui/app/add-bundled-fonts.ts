import fontFaceRules from 'virtual:bundled-fonts';

/**
 * Adds the bundled font faces once the frame after this call has been painted: a task queued
 * from an animation frame runs after that frame. Until then the text shows in the fallback
 * faces, and swaps over as soon as the faces are in.
 */
export function addBundledFontsAfterNextPaint(doc: Document = document): void {
  requestAnimationFrame(() => {
    setTimeout(() => {
      const style = doc.createElement('style');
      style.textContent = fontFaceRules;
      doc.head.append(style);
    });
  });
}
