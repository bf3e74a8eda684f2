import { create } from 'zustand';
import type { HeardItem } from './heard-item';

/** How many items the page asks the host for at once. */
export const heardPageSize = 100;

/**
 * `loading` until the host has answered the first page since the store was created; then the
 * items listed so far, newest first, and whether older ones remain to be listed.
 */
export type ListeningLogState =
  | { status: 'loading'; items: HeardItem[] }
  | { status: 'ready'; items: HeardItem[]; more: boolean };

interface ListeningLogStore {
  log: ListeningLogState;
  /** Lists the newest page again. */
  reload(): Promise<void>;
  /** Lists the page after the items listed, when older ones remain. */
  loadOlder(): Promise<void>;
  add(item: HeardItem): Promise<void>;
  clear(): Promise<void>;
}

/**
 * The items with `item` in its place, newest first, after none of its own time (as the host
 * orders it); left out when it falls past the items listed while older ones remain unlisted.
 */
function withItem(items: HeardItem[], item: HeardItem, more: boolean): HeardItem[] {
  const place = items.findIndex((listed) => listed.heardAt <= item.heardAt);
  if (place === -1) return more ? items : [...items, item];
  return [...items.slice(0, place), item, ...items.slice(place)];
}

/**
 * The main window's copy of the host's listening log, newest first, listed a page at a time; the
 * host's file is the truth. An add shows the item as the host kept it, without listing again.
 */
export const useListeningLogStore = create<ListeningLogStore>()((set, get) => {
  let listingOlder = false;
  return {
    log: { status: 'loading', items: [] },
    reload: async () => {
      const page = (await window.electronAPI?.listHeardPage(null, heardPageSize)) ?? {
        items: [],
        more: false,
      };
      set({ log: { status: 'ready', items: page.items, more: page.more } });
    },
    loadOlder: async () => {
      const { log } = get();
      const api = window.electronAPI;
      if (log.status !== 'ready' || !log.more || listingOlder || !api) return;
      const oldest = log.items.at(-1) ?? null;
      listingOlder = true;
      try {
        const page = await api.listHeardPage(oldest?.heardAt ?? null, heardPageSize);
        const current = get().log;
        // A listing that started again meanwhile has its own first page.
        if (current.status !== 'ready' || (current.items.at(-1) ?? null) !== oldest) return;
        set({
          log: { status: 'ready', items: [...current.items, ...page.items], more: page.more },
        });
      } finally {
        listingOlder = false;
      }
    },
    add: async (item) => {
      const kept = await window.electronAPI?.addHeardItem(item);
      const { log } = get();
      if (!kept || log.status !== 'ready') return;
      set({ log: { ...log, items: withItem(log.items, kept, log.more) } });
    },
    clear: async () => {
      await window.electronAPI?.clearListeningLog();
      await get().reload();
    },
  };
});
