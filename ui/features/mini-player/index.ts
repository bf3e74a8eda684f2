export { MiniPlayerView } from './MiniPlayerView';
