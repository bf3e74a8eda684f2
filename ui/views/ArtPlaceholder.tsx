import { Disc3 } from 'lucide-react';

/** Stands in for a missing cover picture. */
export function ArtPlaceholder({ glyphSize }: { glyphSize: number }) {
  return (
    <div
      className="flex h-full w-full items-center justify-center"
      style={{ background: 'linear-gradient(135deg, var(--saffron-deep), var(--maroon))' }}
    >
      <Disc3 size={glyphSize} className="text-white/30" />
    </div>
  );
}
