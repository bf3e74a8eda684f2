export { PlayButton } from './PlayButton';
export { PlayerBar } from './PlayerBar';
export { reconnectingText, usePlayButton } from './play-button-state';
