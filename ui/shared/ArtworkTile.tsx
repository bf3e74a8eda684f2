import type { ReactNode } from 'react';
import { LazyImage } from './LazyImage';

/** Behind every cover picture, and in place of a missing one. */
export const artworkGradient = 'linear-gradient(135deg, var(--saffron-deep), var(--maroon))';

interface ArtworkTileProps {
  artUrl: string | undefined;
  /** The tile's size, corners and shadow. */
  className: string;
  /** Drawn on the gradient when there is no picture. */
  glyph: ReactNode;
  /** Long lists load their pictures only when they come into view. */
  lazy?: boolean;
  /** Drawn over the picture, e.g. the playing indicator. */
  children?: ReactNode;
}

/** A cover picture, or the gradient with a glyph where the record has none. */
export function ArtworkTile({
  artUrl,
  className,
  glyph,
  lazy = false,
  children,
}: ArtworkTileProps) {
  const Picture = lazy ? LazyImage : 'img';
  return (
    <div className={`relative shrink-0 overflow-hidden bg-[var(--surface-3)] ${className}`}>
      {artUrl ? (
        <Picture src={artUrl} alt="" className="h-full w-full object-cover" />
      ) : (
        <div
          data-testid="artwork-placeholder"
          className="flex h-full w-full items-center justify-center"
          style={{ background: artworkGradient }}
        >
          {glyph}
        </div>
      )}
      {children}
    </div>
  );
}
