export { SleepTimerDialog } from './SleepTimerDialog';
