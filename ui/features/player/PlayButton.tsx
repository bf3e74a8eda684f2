import { LoaderCircle, Pause, Play } from 'lucide-preact';
import { saffron } from '../../styles/accent';
import { usePlayButton } from './play-button-state';

// The player bar's button follows the theme's saffron; the mini player keeps fixed colours in both
// themes and its own spin, defined in its document.
const looks = {
  bar: {
    className: 'h-12 w-12 bg-[var(--saffron)] transition-shadow duration-300 disabled:opacity-70',
    glowing: `0 0 20px ${saffron(0.4)}, 0 4px 12px ${saffron(0.3)}`,
    resting: `0 4px 12px ${saffron(0.2)}`,
    transition: undefined,
    iconSize: 22,
    spinner: { className: 'animate-spin', style: undefined },
    // Nudged right so the triangle looks centred.
    playNudge: 'translate-x-0.5',
  },
  mini: {
    className: 'h-[30px] w-[30px] cursor-pointer border-none bg-saffron-500',
    glowing: `0 0 18px ${saffron(0.65)}`,
    resting: `0 2px 8px ${saffron(0.3)}`,
    transition: 'box-shadow 0.3s ease',
    iconSize: 13,
    spinner: { className: undefined, style: { animation: 'miniSpin 1s linear infinite' } },
    playNudge: 'translate-x-px',
  },
} as const;

/** The round play button of the player bar and the mini player; it glows while playing. */
export function PlayButton({ look }: { look: keyof typeof looks }) {
  const { isPlaying, togglePlay, label, glyph } = usePlayButton();
  const { className, glowing, resting, transition, iconSize, spinner, playNudge } = looks[look];

  return (
    <button
      type="button"
      aria-label={label}
      onClick={togglePlay}
      className={`flex shrink-0 items-center justify-center rounded-full text-white ${className}`}
      style={{ boxShadow: isPlaying ? glowing : resting, transition }}
    >
      {glyph === 'spinner' && (
        <LoaderCircle size={iconSize} className={spinner.className} style={spinner.style} />
      )}
      {glyph === 'pause' && <Pause size={iconSize} />}
      {glyph === 'play' && <Play size={iconSize} className={playNudge} />}
    </button>
  );
}
