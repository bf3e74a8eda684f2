import { useDialogFocus } from '../../shared/use-dialog-focus';
import { useListeningLogStore } from '../../core/listening-log/listening-log-store';

/** Asks before the listening log is emptied: it cannot be brought back. */
export function ClearLogConfirm({ onDone }: { onDone: () => void }) {
  const dialogRef = useDialogFocus<HTMLDivElement>(onDone);
  const clear = async () => {
    await useListeningLogStore.getState().clear();
    onDone();
  };
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center">
      <div className="absolute inset-0 bg-black/60 backdrop-blur-sm" onClick={onDone} />
      <div
        ref={dialogRef}
        role="alertdialog"
        aria-modal="true"
        aria-labelledby="clear-log-title"
        tabIndex={-1}
        className="focus:outline-none relative w-80 rounded-2xl border border-[var(--border)] bg-[var(--surface-1)] p-5 shadow-2xl"
      >
        <h2 id="clear-log-title" className="text-base font-semibold text-[var(--text-heading)]">
          Clear listening log?
        </h2>
        <p className="mt-1 text-sm text-[var(--text-tertiary)]">
          Everything heard here is removed for good.
        </p>
        <div className="mt-4 flex justify-end gap-2">
          <button
            type="button"
            onClick={onDone}
            className="rounded-lg border border-[var(--border)] px-3 py-1.5 text-xs text-[var(--text-secondary)]"
          >
            Cancel
          </button>
          <button
            type="button"
            onClick={() => void clear()}
            className="rounded-lg border border-[#EF4444]/20 px-3 py-1.5 text-xs text-[var(--red-text)] hover:bg-[#EF4444]/10"
          >
            Clear
          </button>
        </div>
      </div>
    </div>
  );
}
