export { GoLiveButton } from './GoLiveButton';
export { KeptSlider } from './KeptSlider';
export { SkipButton } from './SkipButton';
export {
  behindLiveText,
  isBehindLive,
  joinedLiveText,
  liveLineText,
  playedAtText,
  skipSeconds,
} from './time-shift-text';
