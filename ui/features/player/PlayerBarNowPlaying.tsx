import { Radio, Users } from 'lucide-preact';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { ArtworkTile } from '../../shared/ArtworkTile';
import { reconnectingText } from './play-button-state';
import { appName, appTagline } from '../../core/station/station';
import { liveLineText } from '../time-shift';

// The player bar's left group: artwork tile, title, artist and the live line.
export function PlayerBarNowPlaying() {
  const nowPlaying = usePlaybackStore((state) => state.nowPlaying);
  const isPlaying = usePlaybackStore((state) => state.isPlaying);
  const isReconnecting = usePlaybackStore((state) => state.isReconnecting);
  const timeShift = usePlaybackStore((state) => state.timeShift);

  return (
    <div className="flex w-[280px] min-w-0 items-center gap-3">
      <ArtworkTile
        artUrl={nowPlaying?.artUrl}
        className="h-12 w-12 rounded-lg shadow-lg"
        glyph={<Radio size={20} className="text-white/60" />}
      >
        {isPlaying && (
          <div
            data-testid="playing-indicator"
            className="playing-bars absolute bottom-0.5 right-0.5 h-[10px]"
          >
            <span className="w-[2px]" />
            <span className="w-[2px]" />
            <span className="w-[2px]" />
          </div>
        )}
      </ArtworkTile>

      <div className="min-w-0">
        <p className="truncate text-sm font-medium leading-tight text-[var(--text-primary)]">
          {nowPlaying?.title || appName}
        </p>
        <p className="mt-0.5 truncate text-xs text-[var(--text-secondary)]">
          {nowPlaying?.artist || appTagline}
        </p>
        {(nowPlaying || isReconnecting) && (
          <div className="mt-1 flex items-center gap-1.5">
            <span className="h-1.5 w-1.5 rounded-full bg-[#EF4444] motion-safe:animate-pulse" />
            <span className="text-[10px] font-medium uppercase tracking-wider text-[var(--live-text)]">
              {liveLineText(timeShift, isReconnecting, reconnectingText)}
            </span>
            {nowPlaying && nowPlaying.listeners > 0 && (
              <>
                <span className="mx-0.5 text-[var(--border-accent)]">·</span>
                <Users size={10} className="text-[var(--text-tertiary)]" />
                <span className="text-[10px] text-[var(--text-tertiary)]">
                  {nowPlaying.listeners}
                </span>
              </>
            )}
          </div>
        )}
      </div>
    </div>
  );
}
