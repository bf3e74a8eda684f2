import { Disc3 } from 'lucide-react';

/** Behind every cover picture, and in place of a missing one. */
export const artworkGradient = 'linear-gradient(135deg, var(--saffron-deep), var(--maroon))';

export function ArtPlaceholder({ glyphSize }: { glyphSize: number }) {
  return (
    <div
      className="flex h-full w-full items-center justify-center"
      style={{ background: artworkGradient }}
    >
      <Disc3 size={glyphSize} className="text-white/30" />
    </div>
  );
}
