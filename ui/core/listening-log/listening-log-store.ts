import { create } from 'zustand';
import type { HeardItem } from './heard-item';

/** `loading` until the host has answered the first listing since the store was created. */
export type ListeningLogState =
  { status: 'loading'; items: HeardItem[] } | { status: 'ready'; items: HeardItem[] };

interface ListeningLogStore {
  log: ListeningLogState;
  /** Asks the host for the log again. */
  reload(): Promise<void>;
  add(item: HeardItem): Promise<void>;
  clear(): Promise<void>;
}

/** The main window's copy of the host's listening log, newest first; the host's file is the truth. */
export const useListeningLogStore = create<ListeningLogStore>()((set, get) => ({
  log: { status: 'loading', items: [] },
  reload: async () => {
    const items = (await window.electronAPI?.listHeardItems()) ?? [];
    set({ log: { status: 'ready', items } });
  },
  add: async (item) => {
    await window.electronAPI?.addHeardItem(item);
    await get().reload();
  },
  clear: async () => {
    await window.electronAPI?.clearListeningLog();
    await get().reload();
  },
}));
