import { readStoredText, writeStoredText } from '../host/local-storage';

const dndStorageKey = 'velmirana_dnd_mode';

export interface DndSlice {
  dndMode: boolean;
  toggleDnd(): void;
}

/** Do Not Disturb, kept in local storage as "on" or "off". */
export function createDndSlice(
  set: (changes: Pick<DndSlice, 'dndMode'>) => void,
  get: () => DndSlice,
): DndSlice {
  return {
    dndMode: readStoredText(dndStorageKey) === 'on',
    toggleDnd: () => {
      const dndMode = !get().dndMode;
      writeStoredText(dndStorageKey, dndMode ? 'on' : 'off');
      set({ dndMode });
    },
  };
}
