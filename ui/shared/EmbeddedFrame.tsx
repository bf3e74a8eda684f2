import { useListenerPauses } from './use-listener-pauses';

/**
 * Scripts and the page's own origin are allowed; navigating the window and opening popups are
 * not, except a popup on a user's click, which the host hands to the browser.
 */
const FRAME_SANDBOX = 'allow-scripts allow-same-origin allow-popups allow-popups-to-escape-sandbox';

/** A page of the station's server shown inside the window. */
export function EmbeddedFrame({ src, title }: { src: string; title: string }) {
  // When the listener pauses our stream the frame's page is loaded afresh, which silences
  // whatever it plays, media elements and Web Audio alike.
  const pauses = useListenerPauses();
  return (
    <div className="min-h-0 flex-1 overflow-hidden rounded-xl border border-[var(--border)] bg-[var(--surface-0)]">
      <iframe
        key={pauses}
        src={src}
        title={title}
        loading="lazy"
        sandbox={FRAME_SANDBOX}
        className="h-full w-full border-0"
        style={{ colorScheme: 'dark' }}
      />
    </div>
  );
}
