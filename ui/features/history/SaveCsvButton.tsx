import { FileDown } from 'lucide-preact';
import { useState } from 'react';
import type { CsvSaveOutcome } from '../../core/host/bridge';

const told = (outcome: CsvSaveOutcome): string | null => {
  switch (outcome.status) {
    case 'saved':
      return 'Saved the listening log.';
    case 'cancelled':
      return null;
    case 'failed':
      return `Could not save the listening log: ${outcome.reason}`;
  }
};

/**
 * "Save as CSV…": the host asks for the file in the system's save dialog and writes the whole log;
 * one save at a time, since the dialog stays open until the listener answers it.
 */
export function SaveCsvButton({ className, disabled }: { className: string; disabled: boolean }) {
  const [saving, setSaving] = useState(false);
  const [message, setMessage] = useState<string | null>(null);

  const save = async () => {
    const api = window.electronAPI;
    if (!api || saving) return;
    setSaving(true);
    setMessage(null);
    setMessage(told(await api.saveListeningLogCsv()));
    setSaving(false);
  };

  return (
    <>
      <button
        type="button"
        className={className}
        disabled={disabled || saving}
        onClick={() => void save()}
      >
        <FileDown size={12} />
        Save as CSV…
      </button>
      {message !== null && (
        <p role="status" className="text-xs text-[var(--text-tertiary)]">
          {message}
        </p>
      )}
    </>
  );
}
