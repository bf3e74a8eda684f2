export { PlayButton } from './PlayButton';
export { PlayerBar, playerBarLabel } from './PlayerBar';
export { reconnectingText, usePlayButton } from './play-button-state';
