export { PlayButton } from './PlayButton';
export { PlayerBar } from './PlayerBar';
export { reconnectingText } from './play-button-state';
