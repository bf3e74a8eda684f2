/** A page of the station's server shown inside the window. */
export function EmbeddedFrame({ src, title }: { src: string; title: string }) {
  return (
    <div className="min-h-0 flex-1 overflow-hidden rounded-xl border border-[var(--border)] bg-[var(--surface-0)]">
      <iframe
        src={src}
        title={title}
        loading="lazy"
        className="h-full w-full border-0"
        style={{ colorScheme: 'dark' }}
      />
    </div>
  );
}
