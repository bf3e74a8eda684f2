import { act, renderHook } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { usePlaybackStore } from '../core/playback/playback-store';
import { useUiPreferencesStore } from '../core/preferences/ui-preferences-store';
import { shortcutFor, useKeyboardShortcuts } from './keyboard-shortcuts';

/** An element made from markup, inside a player bar or a dialog when the markup says so. */
function element(markup: string): Element {
  document.body.innerHTML = markup;
  return document.querySelector('[data-target]')!;
}

const press = (key: string, extra: Partial<KeyboardEventInit> = {}) => ({
  key,
  ctrlKey: false,
  altKey: false,
  metaKey: false,
  repeat: false,
  ...extra,
});

const PAGE = '<div data-target></div>';
const IN_BAR = (inner: string) => `<section aria-label="Player">${inner}</section>`;

describe('which key does what where the focus is', () => {
  it.each([
    ['Space on the page', ' ', PAGE, 'toggle-play'],
    ['K on the page', 'k', PAGE, 'toggle-play'],
    ['K with Caps Lock', 'K', PAGE, 'toggle-play'],
    ['M on the page', 'm', PAGE, 'toggle-mute'],
    ['Space on the body', ' ', '<main data-target tabindex="-1"></main>', 'toggle-play'],
    ['Space on a button: the button is pressed', ' ', '<button data-target></button>', null],
    ['K on a button', 'k', '<button data-target></button>', null],
    ['Space on a switch', ' ', '<div role="switch" data-target></div>', null],
    ['Space on a link', ' ', '<a href="#x" data-target></a>', null],
    ['Space in a search field', ' ', '<input type="search" data-target>', null],
    ['M in a text field', 'm', '<input data-target>', null],
    ['K in a text area', 'k', '<textarea data-target></textarea>', null],
    ['Space on the volume slider', ' ', IN_BAR('<input type="range" data-target>'), null],
    ['M on a slider', 'm', '<div role="slider" data-target></div>', null],
    ['K inside a dialog', 'k', '<div role="dialog"><p data-target></p></div>', null],
    ['M inside an alert dialog', 'm', '<div role="alertdialog"><p data-target></p></div>', null],
    ['another letter', 'j', PAGE, null],
    [
      'K with a modal dialog open behind the focus',
      'k',
      '<div role="dialog" aria-modal="true"></div><p data-target></p>',
      null,
    ],
    ['Space on the History list: it scrolls', ' ', '<ol tabindex="0" data-target></ol>', null],
    ['K on the History list', 'k', '<ol tabindex="0" data-target></ol>', 'toggle-play'],
    ['↑ in the player bar', 'ArrowUp', IN_BAR('<div data-target></div>'), 'volume-up'],
    [
      '↓ on the bar’s play button',
      'ArrowDown',
      IN_BAR('<button data-target></button>'),
      'volume-down',
    ],
    [
      '↑ on the volume slider: its own step',
      'ArrowUp',
      IN_BAR('<input type="range" data-target>'),
      null,
    ],
    ['↑ outside the player bar', 'ArrowUp', PAGE, null],
  ])('%s', (_case, key, markup, expected) => {
    expect(shortcutFor(press(key), element(markup))).toBe(expected);
  });

  it.each([
    ['Ctrl', { ctrlKey: true }],
    ['Alt', { altKey: true }],
    ['the system key', { metaKey: true }],
  ])('no key with %s is a shortcut', (_modifier, modifier) => {
    expect(shortcutFor(press('k', modifier), element(PAGE))).toBeNull();
    expect(
      shortcutFor(press('ArrowUp', modifier), element(IN_BAR('<div data-target></div>'))),
    ).toBeNull();
  });

  it('a held key plays or pauses once, not over and over', () => {
    expect(shortcutFor(press(' ', { repeat: true }), element(PAGE))).toBeNull();
    expect(
      shortcutFor(press('ArrowUp', { repeat: true }), element(IN_BAR('<div data-target></div>'))),
    ).toBe('volume-up');
  });
});

describe('the window listening for shortcuts', () => {
  const initialPlayback = usePlaybackStore.getState();
  const initialPreferences = useUiPreferencesStore.getState();
  let view: ReturnType<typeof renderHook> | null = null;

  beforeEach(() => {
    usePlaybackStore.setState({
      volume: 0.7,
      isMuted: false,
      togglePlay: vi.fn(),
      toggleMute: vi.fn(),
      setVolume: vi.fn((volume: number) => usePlaybackStore.setState({ volume })),
    });
  });

  afterEach(() => {
    view?.unmount();
    view = null;
    usePlaybackStore.setState(initialPlayback, true);
    useUiPreferencesStore.setState(initialPreferences, true);
  });

  const pressOn = (target: Element, key: string) =>
    act(() => {
      target.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
    });

  it('plays, mutes and steps the volume by 5 %, within 0 to 100 %', () => {
    view = renderHook(() => useKeyboardShortcuts());
    pressOn(element(PAGE), 'k');
    pressOn(element(PAGE), 'm');
    expect(usePlaybackStore.getState().togglePlay).toHaveBeenCalledTimes(1);
    expect(usePlaybackStore.getState().toggleMute).toHaveBeenCalledTimes(1);

    const inBar = element(IN_BAR('<div data-target></div>'));
    for (let count = 0; count < 5; count += 1) pressOn(inBar, 'ArrowUp');
    expect(usePlaybackStore.getState().volume).toBe(0.95);
    pressOn(inBar, 'ArrowUp');
    pressOn(inBar, 'ArrowUp');
    expect(usePlaybackStore.getState().volume).toBe(1);
    pressOn(inBar, 'ArrowDown');
    expect(usePlaybackStore.getState().volume).toBe(0.95);
  });

  it('muted, ↓ stays silent and ↑ starts from nothing', () => {
    usePlaybackStore.setState({ isMuted: true });
    view = renderHook(() => useKeyboardShortcuts());
    const inBar = element(IN_BAR('<div data-target></div>'));
    pressOn(inBar, 'ArrowDown');
    expect(usePlaybackStore.getState().volume).toBe(0);
    usePlaybackStore.setState({ isMuted: true, volume: 0.7 });
    pressOn(inBar, 'ArrowUp');
    expect(usePlaybackStore.getState().volume).toBe(0.05);
  });

  it('does nothing while "Keyboard shortcuts" is off', () => {
    useUiPreferencesStore.setState({ keyboardShortcuts: false });
    view = renderHook(() => useKeyboardShortcuts());
    pressOn(element(PAGE), ' ');
    pressOn(element(IN_BAR('<div data-target></div>')), 'ArrowUp');
    expect(usePlaybackStore.getState().togglePlay).not.toHaveBeenCalled();
    expect(usePlaybackStore.getState().volume).toBe(0.7);
  });
});
