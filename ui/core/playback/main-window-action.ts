import { isMiniWindow } from '../host/is-mini-window';

/**
 * An action of the player that owns the audio: the main window's. The mini player only mirrors
 * that player, so there the action does `inMiniWindow` instead, by default nothing.
 */
export function mainWindowAction<A extends unknown[], R>(
  action: (...args: A) => R,
  inMiniWindow: (...args: A) => R,
): (...args: A) => R;
export function mainWindowAction<A extends unknown[]>(
  action: (...args: A) => void,
): (...args: A) => void;
export function mainWindowAction<A extends unknown[], R>(
  action: (...args: A) => R,
  inMiniWindow?: (...args: A) => R,
): (...args: A) => R | undefined {
  return (...args) => (isMiniWindow() ? inMiniWindow?.(...args) : action(...args));
}
