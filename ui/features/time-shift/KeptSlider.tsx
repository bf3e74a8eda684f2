import { usePlaybackStore } from '../../core/playback/playback-store';
import { formatOffset } from '../../core/time-shift/segments';
import { filledTrack, sliderClassName } from '../../shared/slider-style';
import { GoLiveButton } from './GoLiveButton';
import { behindLiveText, isBehindLive } from './time-shift-text';

/**
 * The position in the kept window: its left end says how far back the window reaches, its right
 * end is live. The parts that were not kept show as gaps in the track.
 */
export function KeptSlider() {
  const view = usePlaybackStore((state) => state.timeShift);
  const seekTo = usePlaybackStore((state) => state.seekTo);
  const { keptFrom, liveAt, heardAt } = view;
  if (!view.active || keptFrom === null || liveAt === null || heardAt === null) return null;
  const spanSeconds = Math.max(1, Math.round((liveAt - keptFrom) / 1000));
  const position = Math.round((heardAt - keptFrom) / 1000);
  const behind = isBehindLive(view);
  const percentAt = (at: number) => `${((at - keptFrom) / (liveAt - keptFrom || 1)) * 100}%`;

  return (
    <div className="flex w-full items-center gap-2 text-[10px] text-[var(--text-tertiary)]">
      <span className="shrink-0 tabular-nums">−{formatOffset(spanSeconds * 1000)}</span>
      <div className="relative flex h-4 flex-1 items-center">
        <input
          type="range"
          aria-label="Position"
          aria-valuetext={behind ? behindLiveText(view.behindLiveSeconds) : 'Live'}
          min={0}
          max={spanSeconds}
          step={1}
          value={Math.min(position, spanSeconds)}
          onInput={(event) =>
            seekTo(keptFrom + Number((event.target as HTMLInputElement).value) * 1000)
          }
          className={`w-full ${sliderClassName}`}
          style={{ background: filledTrack((Math.min(position, spanSeconds) / spanSeconds) * 100) }}
        />
        {view.gaps.map((gap) => (
          <span
            key={gap.from}
            aria-hidden="true"
            className="pointer-events-none absolute top-1/2 h-[6px] -translate-y-1/2 rounded-sm bg-[var(--bg-player)] outline outline-1 outline-[var(--border-accent)]"
            style={{
              left: percentAt(Math.max(gap.from, keptFrom)),
              width: `calc(${percentAt(Math.min(gap.to, liveAt))} - ${percentAt(Math.max(gap.from, keptFrom))})`,
            }}
          />
        ))}
      </div>
      {behind ? (
        <>
          <span className="shrink-0 tabular-nums text-[var(--text-secondary)]">
            {behindLiveText(view.behindLiveSeconds)}
          </span>
          <GoLiveButton look="bar" />
        </>
      ) : (
        <span className="shrink-0 font-semibold uppercase tracking-wider text-[var(--red-text)]">
          Live
        </span>
      )}
    </div>
  );
}
