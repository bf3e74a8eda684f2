export { AlarmDialog } from './AlarmDialog';
