/** The bordered box that holds most of the settings page's content, without its padding. */
export const cardSurfaceClassName = 'rounded-xl border border-[var(--border)] bg-[var(--bg-card)]';

export const cardClassName = `${cardSurfaceClassName} p-4`;

/** A square holding one glyph, at the left of a setting. */
export const tileClassName = 'flex h-9 w-9 shrink-0 items-center justify-center rounded-lg';
