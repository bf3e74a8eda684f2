import { Disc3 } from 'lucide-preact';
import type { HistoryEntry } from '../../core/playback/playback-store';
import { ArtworkTile } from '../../shared/ArtworkTile';
import { keysByIdentity } from '../../shared/keys-by-identity';
import { SectionHeading } from '../../shared/SectionHeading';

const STRIP_LENGTH = 8;

const historyEntryIdentity = (entry: HistoryEntry) =>
  `${entry.playedAt}\u0000${entry.title}\u0000${entry.artist}`;

export function RecentlyPlayedStrip({ history }: { history: HistoryEntry[] }) {
  const shown = history.slice(0, STRIP_LENGTH);
  const keys = keysByIdentity(shown, historyEntryIdentity);
  return (
    <section className="border-t border-[var(--border)] pt-1">
      <SectionHeading>Recently Played</SectionHeading>
      <div className="scrollbar-hide flex gap-3 overflow-x-auto pb-2">
        {shown.map((entry, index) => (
          <div
            key={keys[index]}
            className="flex min-w-[200px] shrink-0 items-center gap-2.5 rounded-lg border border-[var(--border)] bg-[var(--bg-card)] px-3 py-2"
          >
            <ArtworkTile
              artUrl={entry.artUrl}
              className="h-9 w-9 rounded-lg shadow-sm"
              glyph={<Disc3 size={14} className="text-white/30" />}
              lazy
            />
            <div className="min-w-0 flex-1">
              <p className="truncate text-xs font-medium text-[var(--text-primary)]">
                {entry.title}
              </p>
              <p className="truncate text-[10px] text-[var(--text-tertiary)]">{entry.artist}</p>
            </div>
            <span className="shrink-0 text-[9px] text-[var(--text-tertiary)]">
              {entry.playedAt}
            </span>
          </div>
        ))}
      </div>
    </section>
  );
}
