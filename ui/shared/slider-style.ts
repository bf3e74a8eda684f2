/** The thin saffron slider of the player bar: the volume and the position in the kept window. */
export const sliderClassName = [
  'h-1 cursor-pointer appearance-none rounded-full',
  '[&::-webkit-slider-thumb]:h-3 [&::-webkit-slider-thumb]:w-3 [&::-webkit-slider-thumb]:appearance-none',
  '[&::-webkit-slider-thumb]:rounded-full [&::-webkit-slider-thumb]:bg-saffron-400 [&::-webkit-slider-thumb]:shadow',
  '[&::-webkit-slider-thumb]:transition-transform [&::-webkit-slider-thumb]:duration-150',
  '[&::-webkit-slider-thumb:hover]:[transform:scale(1.25)]',
].join(' ');

/** The track filled with saffron up to `percent`. */
export const filledTrack = (percent: number) =>
  `linear-gradient(to right, var(--saffron) 0%, var(--saffron) ${percent}%, var(--border-accent) ${percent}%, var(--border-accent) 100%)`;
