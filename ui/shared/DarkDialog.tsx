import { X } from 'lucide-preact';
import type { ReactNode } from 'react';
import { useDialogFocus } from './use-dialog-focus';

interface DarkDialogProps {
  /** The dialog's heading, and its name for screen readers. */
  title: string;
  icon: ReactNode;
  /** Names the backdrop for tests, which click it to close the dialog. */
  backdropTestId: string;
  onClose(): void;
  children: ReactNode;
}

/** Labels the groups inside the dialog. */
export const DIALOG_GROUP_LABEL =
  'mb-2.5 text-xs font-semibold uppercase tracking-wider text-white/50';

/**
 * The player's small dialogs (sleep timer, alarm): dark colours in both themes, centred over a
 * dimmed, blurred backdrop whose click closes them, a heading with its icon and a close button.
 */
export function DarkDialog({ title, icon, backdropTestId, onClose, children }: DarkDialogProps) {
  const dialogRef = useDialogFocus<HTMLDivElement>(onClose);
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center">
      <div
        data-testid={backdropTestId}
        className="absolute inset-0 bg-black/60 backdrop-blur-sm"
        onClick={onClose}
      />
      <div
        ref={dialogRef}
        role="dialog"
        aria-modal="true"
        aria-label={title}
        tabIndex={-1}
        className="animate-fade-in focus:outline-none relative w-[380px] rounded-2xl border border-white/[0.08] bg-[#1E1A24] shadow-[0_25px_50px_-12px_rgba(0,0,0,0.4)]"
      >
        <div className="flex items-center justify-between border-b border-white/[0.06] p-5">
          <div className="flex items-center gap-2.5">
            <div className="flex h-8 w-8 items-center justify-center rounded-lg bg-[#D4A853]/10">
              {icon}
            </div>
            <h2 className="text-base font-semibold text-white">{title}</h2>
          </div>
          <button
            type="button"
            aria-label="Close"
            onClick={onClose}
            className="group rounded-lg p-1.5 transition-colors duration-150 hover:bg-white/[0.06]"
          >
            <X
              size={16}
              className="text-white/50 transition-colors duration-150 group-hover:text-white/60"
            />
          </button>
        </div>

        <div className="space-y-5 p-5">{children}</div>
      </div>
    </div>
  );
}
