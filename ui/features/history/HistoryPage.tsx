import { Disc3, RefreshCw } from 'lucide-preact';
import { useEffect, useState } from 'react';
import { type HistoryEntry, usePlaybackStore } from '../../core/playback/playback-store';
import { defaultRemoteConfig } from '../../core/station/remote-config-store';
import { ArtworkTile } from '../../shared/ArtworkTile';
import { EmbeddedFrame } from '../../shared/EmbeddedFrame';
import { PageHeader } from '../../shared/PageHeader';
import { appName } from '../../core/station/station';
import { HeardHereTab } from './HeardHereTab';

type HistoryTab = 'on-air' | 'heard-here';

const tabs: Array<{ id: HistoryTab; label: string }> = [
  { id: 'on-air', label: 'On air' },
  { id: 'heard-here', label: 'Heard here' },
];

export function HistoryPage() {
  const history = usePlaybackStore((state) => state.history);
  const fetchNowPlaying = usePlaybackStore((state) => state.fetchNowPlaying);
  // Local to this opening of the page: each opening starts on the station's list.
  const [tab, setTab] = useState<HistoryTab>('on-air');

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
      <div role="tablist" aria-label="History" className="mb-4 flex gap-1">
        {tabs.map(({ id, label }) => (
          <button
            key={id}
            type="button"
            role="tab"
            aria-selected={tab === id}
            onClick={() => setTab(id)}
            className={`rounded-lg px-3 py-1.5 text-xs font-medium transition-colors duration-150 ${
              tab === id
                ? 'bg-[var(--bg-card)] text-[var(--text-primary)] shadow-sm'
                : 'text-[var(--text-tertiary)] hover:text-[var(--text-secondary)]'
            }`}
          >
            {label}
          </button>
        ))}
      </div>
      {tab === 'heard-here' ? <HeardHereTab /> : <OnAirList history={history} />}
    </div>
  );
}

/** The station's own recent plays; its history page stands in until the first poll brings some. */
function OnAirList({ history }: { history: HistoryEntry[] }) {
  return history.length === 0 ? (
    <EmbeddedFrame src={defaultRemoteConfig.embeds.history} title="Play History" />
  ) : (
    // A stop of the Tab order of its own, so that the keyboard can scroll it.
    <ol
      tabIndex={0}
      aria-label="Played on air"
      className="scrollbar-hide min-h-0 flex-1 space-y-1 overflow-y-auto"
    >
      {history.map((entry, index) => (
        <HistoryRow key={index} position={index + 1} entry={entry} />
      ))}
    </ol>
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
