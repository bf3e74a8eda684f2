export { UpdateCheck } from './UpdateCheck';
