import { Disc3, RefreshCw } from 'lucide-preact';
import { useEffect } from 'react';
import { type HistoryEntry, usePlaybackStore } from '../../core/playback/playback-store';
import { defaultRemoteConfig } from '../../core/station/remote-config-store';
import { ArtworkTile } from '../../shared/ArtworkTile';
import { EmbeddedFrame } from '../../shared/EmbeddedFrame';
import { PageHeader } from '../../shared/PageHeader';
import { appName } from '../../core/station/station';

export function HistoryPage() {
  const history = usePlaybackStore((state) => state.history);
  const fetchNowPlaying = usePlaybackStore((state) => state.fetchNowPlaying);

  // Once per opening of the page.
  useEffect(() => {
    void usePlaybackStore.getState().fetchNowPlaying();
  }, []);

  return (
    <div className="flex h-full flex-col p-6">
      <PageHeader
        title="Play History"
        subtitle={`Recently played tracks on ${appName}`}
        actionLabel="Refresh"
        actionIcon={RefreshCw}
        onAction={() => void fetchNowPlaying()}
      />
      {history.length === 0 ? (
        // The station's own history page stands in until the first poll brings entries.
        <EmbeddedFrame src={defaultRemoteConfig.embeds.history} title="Play History" />
      ) : (
        <ol className="scrollbar-hide min-h-0 flex-1 space-y-1 overflow-y-auto">
          {history.map((entry, index) => (
            <HistoryRow key={index} position={index + 1} entry={entry} />
          ))}
        </ol>
      )}
    </div>
  );
}

function HistoryRow({ position, entry }: { position: number; entry: HistoryEntry }) {
  return (
    <li className="flex items-center gap-3 rounded-lg px-4 py-3 hover:bg-[var(--bg-card-hover)]">
      <span className="w-6 shrink-0 text-right font-mono text-xs text-[var(--text-tertiary)]">
        {position}
      </span>
      <ArtworkTile
        artUrl={entry.artUrl}
        className="h-10 w-10 rounded-lg shadow-md"
        glyph={<Disc3 size={16} className="text-white/30" />}
      />
      <div className="min-w-0 flex-1">
        <p className="truncate text-sm font-medium text-[var(--text-primary)]">{entry.title}</p>
        <p className="truncate text-xs text-[var(--text-tertiary)]">{entry.artist}</p>
      </div>
      <span className="shrink-0 text-[11px] text-[var(--text-tertiary)]">{entry.playedAt}</span>
    </li>
  );
}
