import { useLayoutEffect, useRef } from 'react';

const FOCUSABLE =
  'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

function focusablesIn(dialog: HTMLElement): HTMLElement[] {
  return [...dialog.querySelectorAll<HTMLElement>(FOCUSABLE)].filter(
    (element) => element.getClientRects().length > 0,
  );
}

/**
 * A modal dialog's keyboard: the focus moves into it as it opens and Tab keeps it inside, Escape
 * closes it, and on closing the focus goes back to what had it before (the button that opened
 * it), so that a keyboard user goes on where they were. The ref goes on the dialog's element,
 * which takes the focus itself first (tabIndex -1), so a screen reader names the dialog.
 */
export function useDialogFocus<Element extends HTMLElement>(onClose: () => void) {
  const dialogRef = useRef<Element>(null);
  const close = useRef(onClose);
  close.current = onClose;

  // Before the first paint: a key pressed as soon as the dialog shows already finds it ready.
  useLayoutEffect(() => {
    const opener = document.activeElement;
    dialogRef.current?.focus();

    const onKey = (event: KeyboardEvent) => {
      const dialog = dialogRef.current;
      if (!dialog) return;
      if (event.key === 'Escape') {
        event.preventDefault();
        // Only the dialog opened last closes: another one's listener on the document stops here.
        event.stopImmediatePropagation();
        close.current();
        return;
      }
      if (event.key !== 'Tab') return;
      const focusables = focusablesIn(dialog);
      if (focusables.length === 0) {
        event.preventDefault();
        return;
      }
      const first = focusables[0];
      const last = focusables[focusables.length - 1];
      const current = document.activeElement;
      const outside = !dialog.contains(current);
      if (event.shiftKey && (current === first || current === dialog || outside)) {
        event.preventDefault();
        last.focus();
      } else if (!event.shiftKey && (current === last || outside)) {
        event.preventDefault();
        first.focus();
      }
    };
    document.addEventListener('keydown', onKey, true);
    return () => {
      document.removeEventListener('keydown', onKey, true);
      if (opener instanceof HTMLElement && opener.isConnected) opener.focus();
    };
  }, []);

  return dialogRef;
}
