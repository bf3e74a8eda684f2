import { useEffect } from 'react';
import { usePlaybackStore } from '../core/playback/playback-store';
import { useUiPreferencesStore } from '../core/preferences/ui-preferences-store';
import { playerBarLabel } from '../features/player';

export type ShortcutAction = 'toggle-play' | 'toggle-mute' | 'volume-up' | 'volume-down';

/** ↑ and ↓ in the player bar move the volume by this much. */
export const volumeStep = 0.05;

interface KeyPress {
  key: string;
  ctrlKey: boolean;
  altKey: boolean;
  metaKey: boolean;
  repeat: boolean;
}

const TEXT_INPUT_TYPES = new Set([
  'text',
  'search',
  'email',
  'url',
  'tel',
  'password',
  'number',
  'date',
  'time',
  'datetime-local',
  'month',
  'week',
]);

function isTextField(target: Element): boolean {
  if (target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement) return true;
  if (target instanceof HTMLInputElement) return TEXT_INPUT_TYPES.has(target.type);
  return (target as HTMLElement).isContentEditable === true;
}

function isSlider(target: Element): boolean {
  return (
    (target instanceof HTMLInputElement && target.type === 'range') ||
    target.getAttribute('role') === 'slider'
  );
}

/** Controls that Space already presses: a shortcut on the same key would press twice. */
function isPressable(target: Element): boolean {
  if (target instanceof HTMLButtonElement || target instanceof HTMLAnchorElement) return true;
  if (target instanceof HTMLInputElement)
    return ['checkbox', 'radio', 'button', 'submit'].includes(target.type);
  return ['button', 'switch', 'checkbox', 'radio', 'tab', 'menuitem', 'link'].includes(
    target.getAttribute('role') ?? '',
  );
}

/**
 * A region that is a stop of the Tab order only so that the keyboard can scroll it (the History
 * list): Space scrolls it a page, as it does the page itself.
 */
function scrollsWithSpace(target: Element): boolean {
  return target.getAttribute('tabindex') === '0' && !isPressable(target) && !isSlider(target);
}

/**
 * What a key does where the focus is, or null when the key is left to the element: text fields,
 * sliders and buttons keep their own keys, a dialog keeps every key, and a key with Ctrl, Alt or
 * the system key is never a shortcut.
 */
export function shortcutFor(press: KeyPress, target: Element): ShortcutAction | null {
  if (press.ctrlKey || press.altKey || press.metaKey) return null;
  // A modal dialog keeps every key, even with the focus left behind it.
  const dialog = '[role="dialog"], [role="alertdialog"], [aria-modal="true"]';
  if (target.closest(dialog) || target.ownerDocument.querySelector('[aria-modal="true"]')) {
    return null;
  }
  if (isTextField(target)) return null;
  const key = press.key.length === 1 ? press.key.toLowerCase() : press.key;
  if (key === 'ArrowUp' || key === 'ArrowDown') {
    const inPlayerBar = target.closest(`[aria-label="${playerBarLabel}"]`) !== null;
    if (!inPlayerBar || isSlider(target)) return null;
    return key === 'ArrowUp' ? 'volume-up' : 'volume-down';
  }
  // Held down, the key would play and pause over and over.
  if (press.repeat || isSlider(target) || isPressable(target)) return null;
  if (key === ' ' && scrollsWithSpace(target)) return null;
  if (key === ' ' || key === 'k') return 'toggle-play';
  if (key === 'm') return 'toggle-mute';
  return null;
}

function perform(action: ShortcutAction) {
  const playback = usePlaybackStore.getState();
  if (action === 'toggle-play') playback.togglePlay();
  else if (action === 'toggle-mute') playback.toggleMute();
  else {
    const step = action === 'volume-up' ? volumeStep : -volumeStep;
    // From what the slider shows: muted, ↓ stays silent and ↑ starts from nothing. In whole
    // percent, so that five presses from 70 % land on 95 %, not 94.99999 %.
    const shown = playback.isMuted ? 0 : playback.volume;
    playback.setVolume(Math.min(1, Math.max(0, Math.round((shown + step) * 100) / 100)));
  }
}

/** The window's single-key shortcuts, while "Keyboard shortcuts" is on. */
export function useKeyboardShortcuts() {
  const on = useUiPreferencesStore((state) => state.keyboardShortcuts);
  useEffect(() => {
    if (!on) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.defaultPrevented || !(event.target instanceof Element)) return;
      const action = shortcutFor(event, event.target);
      if (!action) return;
      // Space would also scroll the page.
      event.preventDefault();
      perform(action);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [on]);
}
