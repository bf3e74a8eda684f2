import { Expand, GripHorizontal, X } from 'lucide-preact';
import { usePlaybackStore } from '../../core/playback/playback-store';
import { MiniSpectrum } from '../spectrum';
import { PartBoundary } from '../../shared/PartBoundary';
import { miniPlayerDocumentStyle } from './mini-player-document-style';
import { PlayButton, reconnectingText } from '../player';
import { appName, appTagline, stationNameSinhala } from '../../core/station/station';
import { GoLiveButton, isBehindLive, liveLineText } from '../time-shift';

// The mini player keeps these fixed colours in both themes. The card has no backdrop blur: the
// page cannot see the desktop behind its transparent window, so there is nothing to blur.
const CARD = [
  'flex h-[120px] w-[340px] flex-col overflow-hidden',
  'border border-[rgba(255,255,255,0.09)] bg-[rgba(12,8,18,0.92)]',
  'shadow-[0_8px_40px_rgba(0,0,0,0.7),0_0_0_1px_theme(colors.saffron.500/8%)]',
].join(' ');
const ONE_LINE = 'overflow-hidden text-ellipsis whitespace-nowrap leading-[1.3]';
const SMALL_BUTTON = 'cursor-pointer rounded-[6px] border-none p-[5px] leading-[0]';

/** The mini window's heading, for screen readers only: the window shows no title of its own. */
const miniPlayerHeading = `${appName} mini player`;

// Either button closes the mini player; the host then shows the main window again.
const closeMiniPlayer = () => window.electronAPI?.closeMiniPlayer();

function Artwork({ artUrl }: { artUrl: string | undefined }) {
  return (
    <div className="h-[68px] w-[68px] shrink-0 self-center overflow-hidden rounded-[10px] border border-[rgba(255,255,255,0.07)] bg-[#1E1A24]">
      {artUrl ? (
        <img src={artUrl} alt="" className="h-full w-full object-cover" />
      ) : (
        <div
          className="flex h-full w-full items-center justify-center"
          style={{ background: 'linear-gradient(135deg, #8B3A0E, #8B1A1A)' }}
        >
          <img
            src="./assets/icon.png"
            alt=""
            className="h-[38px] w-[38px] object-contain opacity-[0.85]"
          />
        </div>
      )}
    </div>
  );
}

function MiniCard() {
  const nowPlaying = usePlaybackStore((state) => state.nowPlaying);
  const isReconnecting = usePlaybackStore((state) => state.isReconnecting);
  const timeShift = usePlaybackStore((state) => state.timeShift);

  return (
    <div className={CARD}>
      <div className="drag-region flex h-[22px] shrink-0 cursor-move items-center justify-center bg-[rgba(255,255,255,0.025)]">
        <GripHorizontal size={13} color="rgba(255,255,255,0.18)" />
      </div>

      <div className="no-drag flex min-h-0 flex-1 items-stretch gap-[10px] px-[10px] pb-[10px]">
        <Artwork artUrl={nowPlaying?.artUrl} />

        <div className="flex min-w-0 flex-1 flex-col justify-between">
          <div>
            <div className="mb-[2px] flex items-center gap-[5px]">
              <span
                className="h-[5px] w-[5px] rounded-full bg-[#ef4444] shadow-[0_0_5px_#ef4444]"
                style={{ animation: 'miniPulse 2s ease-in-out infinite' }}
              />
              <span className="text-[8px] font-bold uppercase tracking-[0.14em] text-[#f87171]">
                {liveLineText(timeShift, isReconnecting, reconnectingText)}
              </span>
              {isBehindLive(timeShift) && !isReconnecting && (
                <span className="ml-auto">
                  <GoLiveButton look="mini" />
                </span>
              )}
            </div>
            <p
              lang={nowPlaying?.title ? undefined : 'si'}
              className={`text-[12px] font-semibold text-[rgba(255,255,255,0.92)] ${ONE_LINE}`}
            >
              {nowPlaying?.title || stationNameSinhala}
            </p>
            <p className={`text-[10px] text-[rgba(255,255,255,0.48)] ${ONE_LINE}`}>
              {nowPlaying?.artist || appTagline}
            </p>
          </div>

          <div className="flex items-end gap-[7px]">
            <PlayButton look="mini" />
            <div className="mb-px min-w-0 flex-1">
              <MiniSpectrum />
            </div>
            <div className="mb-px flex gap-px">
              <button
                type="button"
                title="Expand"
                aria-label="Expand"
                onClick={closeMiniPlayer}
                className={`${SMALL_BUTTON} bg-transparent text-[rgba(255,255,255,0.4)] hover:text-[rgba(255,255,255,0.7)]`}
              >
                <Expand size={14} />
              </button>
              <button
                type="button"
                title="Close"
                aria-label="Close"
                onClick={closeMiniPlayer}
                className={`${SMALL_BUTTON} bg-[rgba(209,0,0,0.7)] text-[rgb(0,0,0)] hover:text-[#f87171]`}
              >
                <X size={14} />
              </button>
            </div>
          </div>
        </div>
      </div>
    </div>
  );
}

export function MiniPlayerView() {
  return (
    <main className="flex h-screen w-screen items-center justify-center overflow-hidden bg-transparent">
      <style>{miniPlayerDocumentStyle}</style>
      <h1 className="sr-only">{miniPlayerHeading}</h1>
      <PartBoundary
        part="mini player"
        className={`${CARD} items-center justify-center text-[rgba(255,255,255,0.6)]`}
      >
        <MiniCard />
      </PartBoundary>
    </main>
  );
}
