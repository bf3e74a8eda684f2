/**
 * Puts the web-font service's style sheet, asked for as print media so that it never holds back
 * the first picture, in force for all media once it has arrived. A sheet that fails stays unused.
 */
export function applyFontServiceSheetWhenLoaded(doc: Document = document): void {
  const link = doc.getElementById('font-service-sheet');
  if (!(link instanceof HTMLLinkElement)) return;
  const apply = () => {
    link.media = 'all';
  };
  if (link.sheet) apply();
  else link.addEventListener('load', apply, { once: true });
}
