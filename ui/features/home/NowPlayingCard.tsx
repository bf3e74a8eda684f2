import { Headphones, LoaderCircle, Music, Pause, Play, Signal, Users } from 'lucide-preact';
import type { ReactNode } from 'react';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { appName, appTagline, stationNameSinhala } from '../../core/station/station';
import { artworkGradient } from '../../shared/ArtworkTile';
import { LazyImage } from '../../shared/LazyImage';
import { usePlayButton } from '../player';
import {
  GoLiveButton,
  behindLiveText,
  isBehindLive,
  joinedLiveText,
  playedAtText,
} from '../time-shift';
import { SpectrumVisualizer } from '../spectrum';
import { saffron } from '../../styles/accent';

export function NowPlayingCard() {
  const isPlaying = usePlaybackStore((state) => state.isPlaying);
  const nowPlaying = usePlaybackStore((state) => state.nowPlaying);
  const timeShift = usePlaybackStore((state) => state.timeShift);
  const behind = isBehindLive(timeShift);

  return (
    <div className="flex items-start gap-8">
      <div className="relative h-[260px] w-[260px] shrink-0">
        {isPlaying && (
          <div
            className="absolute -inset-4 rounded-3xl opacity-20 blur-3xl"
            style={{ background: 'radial-gradient(circle, var(--saffron) 0%, transparent 70%)' }}
          />
        )}
        <div
          className="relative h-full w-full overflow-hidden rounded-2xl border border-[var(--border-accent)]"
          style={{
            // Behind the cover: what shows while it loads, or when it cannot be loaded.
            background: artworkGradient,
            boxShadow: isPlaying ? `0 16px 48px ${saffron(0.2)}` : '0 8px 32px rgba(0,0,0,0.2)',
          }}
        >
          {nowPlaying?.artUrl ? (
            <LazyImage
              src={nowPlaying.artUrl}
              alt={nowPlaying.title}
              className="h-full w-full object-cover"
            />
          ) : (
            <div
              className="flex h-full w-full flex-col items-center justify-center gap-3"
              style={{ background: artworkGradient }}
            >
              <img src="./assets/icon.png" alt="" className="h-24 w-24 object-contain opacity-90" />
              <span className="text-xs font-medium uppercase tracking-[0.1em] text-white/50">
                {appName}
              </span>
            </div>
          )}
          {isPlaying && (
            // Tinted, not blurred, like the carousel arrows: the blur costs every frame.
            <div className="absolute bottom-3 left-3 flex items-center gap-1.5 rounded-full bg-black/50 px-2.5 py-1">
              <div className="playing-bars" style={{ height: 12 }}>
                {[0, 1, 2, 3].map((bar) => (
                  <span key={bar} style={{ width: 2 }} />
                ))}
              </div>
              <span className="ml-0.5 text-[10px] font-medium uppercase tracking-wider text-white/80">
                Playing
              </span>
            </div>
          )}
        </div>
      </div>

      <div className="flex min-w-0 flex-1 flex-col gap-4 pt-2">
        {behind && timeShift.heardAt !== null ? (
          <div className="flex flex-wrap items-center gap-2">
            <span className="text-xs font-semibold uppercase tracking-[0.1em] text-[var(--saffron-text)]">
              {playedAtText(timeShift.heardAt)}
            </span>
            <span className="text-xs text-[var(--text-secondary)]">
              {behindLiveText(timeShift.behindLiveSeconds)}
            </span>
            <GoLiveButton look="card" />
          </div>
        ) : (
          <div className="flex items-center gap-2">
            <span className="h-2 w-2 rounded-full bg-[#EF4444] motion-safe:animate-pulse" />
            <span className="text-xs font-semibold uppercase tracking-[0.1em] text-[var(--red-text)]">
              Live Broadcast
            </span>
          </div>
        )}
        {timeShift.joinedLiveAfter !== null && (
          <p role="status" className="text-xs text-[var(--text-secondary)]">
            {joinedLiveText(timeShift.joinedLiveAfter)}
          </p>
        )}
        {/* A station's title may be one unbroken word of thousands of letters: it wraps anywhere
            and stops after a few lines instead of running past the card. */}
        <div className="break-words">
          <h2
            lang={nowPlaying?.title ? undefined : 'si'}
            className="line-clamp-3 font-display text-2xl font-semibold leading-tight tracking-wide text-[var(--text-heading)]"
          >
            {nowPlaying?.title || stationNameSinhala}
          </h2>
          <p className="mt-1 line-clamp-2 text-base font-light text-[var(--text-secondary)]">
            {nowPlaying?.artist || appTagline}
          </p>
          {nowPlaying?.album && (
            <p className="mt-1 flex items-center gap-1.5 text-sm text-[var(--text-tertiary)]">
              <Music size={12} />
              {nowPlaying.album}
            </p>
          )}
        </div>
        <div className="w-full overflow-hidden rounded-lg border border-[var(--border)] bg-[var(--bg-card)]">
          <SpectrumVisualizer height={100} isPlaying={isPlaying} />
        </div>
        <div className="flex flex-wrap gap-2.5">
          {(nowPlaying?.listeners ?? 0) > 0 && (
            <InfoChip icon={<Users size={12} className="text-[var(--saffron)]" />}>
              {nowPlaying?.listeners} listeners
            </InfoChip>
          )}
          <InfoChip icon={<Signal size={12} className="text-[#22C55E]" />}>24/7 Streaming</InfoChip>
          <InfoChip icon={<Headphones size={12} className="text-[var(--gold)]" />}>
            Buddhist Regional
          </InfoChip>
        </div>
        <PlayButton />
      </div>
    </div>
  );
}

function InfoChip({ icon, children }: { icon: ReactNode; children: ReactNode }) {
  return (
    <span className="flex items-center gap-1.5 rounded-full border border-[var(--border)] bg-[var(--bg-card)] px-3 py-1.5 text-xs text-[var(--text-secondary)]">
      {icon}
      {children}
    </span>
  );
}

function PlayButton() {
  const { isPlaying, togglePlay, label, glyph, cardText } = usePlayButton();
  const look = isPlaying
    ? 'border border-[var(--border-accent)] bg-[var(--bg-card)] text-[var(--text-primary)]'
    : 'text-[#fff] shadow-[0_8px_24px_theme(colors.saffron.500/30%)]';
  return (
    <button
      type="button"
      onClick={togglePlay}
      // While connecting, the words say what happens and the name what a press does. Otherwise
      // the name is the words as written: the engine would give a screen reader the capitals
      // the button is drawn in.
      aria-label={glyph === 'spinner' && !isPlaying ? label : cardText}
      className={`flex items-center gap-2.5 self-start rounded-full px-7 py-3 text-sm font-semibold uppercase tracking-wider transition-all duration-300 ${look}`}
      style={
        isPlaying
          ? undefined
          : { background: 'linear-gradient(135deg, var(--saffron), var(--saffron-deep))' }
      }
    >
      {glyph === 'spinner' && <LoaderCircle size={16} className="animate-spin" />}
      {glyph === 'pause' && <Pause size={16} />}
      {glyph === 'play' && <Play size={16} />}
      {cardText}
    </button>
  );
}
