/** The page area's id: the skip link's target. */
export const pageAreaId = 'content';

/**
 * The first stop of the Tab order: past the title bar and the sidebar to the page. Hidden until
 * it has the focus. The focus is moved by hand: the window's address keeps its own fragment.
 */
export function SkipLink() {
  return (
    <a
      href={`#${pageAreaId}`}
      onClick={(event) => {
        event.preventDefault();
        document.getElementById(pageAreaId)?.focus();
      }}
      className="sr-only z-[100] rounded-lg bg-[var(--saffron-deep)] px-4 py-2 text-sm font-semibold text-white focus:not-sr-only focus:fixed focus:left-3 focus:top-2"
    >
      Skip to content
    </a>
  );
}
