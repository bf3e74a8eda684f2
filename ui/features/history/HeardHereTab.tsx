import { Check, Copy, Disc3, Search, Trash2 } from 'lucide-preact';
import { useEffect, useState } from 'react';
import type { HeardItem } from '../../core/listening-log/heard-item';
import { useListeningLogStore } from '../../core/listening-log/listening-log-store';
import { ArtworkTile } from '../../shared/ArtworkTile';
import { ClearLogConfirm } from './ClearLogConfirm';
import { SaveCsvButton } from './SaveCsvButton';
import { copyText, heardDays } from './heard-days';

const heardTime = (heardAt: number) =>
  new Date(heardAt).toLocaleTimeString(undefined, { hour: '2-digit', minute: '2-digit' });

const TOOL_BUTTON =
  'flex items-center gap-2 rounded-lg border border-[var(--border)] bg-[var(--bg-card)] px-3 py-1.5 text-xs text-[var(--text-secondary)] transition-colors duration-150';

/** How near the end of the rows (in pixels) scrolling lists the next page. */
const listOlderWithin = 400;

/**
 * The listening log the host keeps: newest first, in days, searchable, each row copyable. Older
 * pages are listed as the rows are scrolled to their end, and all of them while a search is typed,
 * so that the search covers the whole log.
 */
export function HeardHereTab() {
  const log = useListeningLogStore((state) => state.log);
  const [search, setSearch] = useState('');
  const [confirmingClear, setConfirmingClear] = useState(false);

  useEffect(() => {
    void useListeningLogStore.getState().reload();
  }, []);
  const searching = search.trim() !== '';
  useEffect(() => {
    if (searching && log.status === 'ready' && log.more) {
      void useListeningLogStore.getState().loadOlder();
    }
  }, [searching, log]);
  const listOlderNearTheEnd = (event: { currentTarget: HTMLElement }) => {
    const { scrollTop, clientHeight, scrollHeight } = event.currentTarget;
    if (scrollTop + clientHeight >= scrollHeight - listOlderWithin) {
      void useListeningLogStore.getState().loadOlder();
    }
  };

  const days = heardDays(log.items, search);
  return (
    <div className="flex min-h-0 flex-1 flex-col">
      <div className="mb-3 flex items-center gap-2">
        <label className="flex flex-1 items-center gap-2 rounded-lg border border-[var(--border)] bg-[var(--bg-card)] px-3 py-1.5">
          <Search size={14} className="shrink-0 text-[var(--text-tertiary)]" />
          <input
            type="search"
            aria-label="Search title or artist"
            placeholder="Search title or artist"
            value={search}
            onInput={(event) => setSearch(event.currentTarget.value)}
            className="min-w-0 flex-1 bg-transparent text-sm text-[var(--text-primary)] outline-none placeholder:text-[var(--text-tertiary)]"
          />
        </label>
        <SaveCsvButton className={TOOL_BUTTON} disabled={log.items.length === 0} />
        <button
          type="button"
          className={TOOL_BUTTON}
          disabled={log.items.length === 0}
          onClick={() => setConfirmingClear(true)}
        >
          <Trash2 size={12} />
          Clear listening log
        </button>
      </div>
      {log.status === 'ready' && days.length === 0 ? (
        <p className="py-8 text-center text-sm text-[var(--text-tertiary)]">
          {log.items.length === 0
            ? 'Songs and talks you listen to for 30 seconds or more appear here.'
            : 'Nothing heard here matches the search.'}
        </p>
      ) : (
        <div
          role="region"
          aria-label="Heard here"
          tabIndex={0}
          className="scrollbar-hide min-h-0 flex-1 overflow-y-auto"
          data-status={log.status}
          onScroll={listOlderNearTheEnd}
        >
          {days.map((day) => (
            <section key={day.label} aria-label={day.label} className="mb-4">
              <h2 className="mb-1 px-4 text-xs font-semibold uppercase tracking-wider text-[var(--text-tertiary)]">
                {day.label}
              </h2>
              <ol className="space-y-1">
                {day.items.map((item) => (
                  <HeardRow key={`${item.heardAt}\n${item.title}`} item={item} />
                ))}
              </ol>
            </section>
          ))}
        </div>
      )}
      {confirmingClear && <ClearLogConfirm onDone={() => setConfirmingClear(false)} />}
    </div>
  );
}

function HeardRow({ item }: { item: HeardItem }) {
  const [copied, setCopied] = useState(false);
  const copy = () =>
    void navigator.clipboard.writeText(copyText(item)).then(
      () => setCopied(true),
      () => setCopied(false),
    );
  return (
    <li className="group flex items-center gap-3 rounded-lg px-4 py-3 hover:bg-[var(--bg-card-hover)]">
      <ArtworkTile
        artUrl={item.artUrl}
        className="h-10 w-10 rounded-lg shadow-md"
        glyph={<Disc3 size={16} className="text-white/30" />}
      />
      <div className="min-w-0 flex-1">
        <p className="truncate text-sm font-medium text-[var(--text-primary)]">{item.title}</p>
        <p className="truncate text-xs text-[var(--text-tertiary)]">{item.artist}</p>
      </div>
      <span className="shrink-0 text-[11px] text-[var(--text-tertiary)]">
        {heardTime(item.heardAt)}
      </span>
      <button
        type="button"
        aria-label={`Copy “${copyText(item)}”`}
        title="Copy title — artist"
        onClick={copy}
        className="shrink-0 rounded-md p-1.5 text-[var(--text-tertiary)] transition-colors duration-150 hover:text-[var(--text-primary)]"
      >
        {copied ? <Check size={14} /> : <Copy size={14} />}
      </button>
    </li>
  );
}
