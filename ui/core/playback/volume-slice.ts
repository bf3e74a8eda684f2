import { readStoredText, writeStoredText } from '../host/local-storage';
import { defaultVolume, parseStoredVolume, volumeInRange, volumeStorageKey } from './stored-volume';

export interface VolumeSlice {
  /** 0 to 1; kept while muted. */
  volume: number;
  isMuted: boolean;
  setVolume(v: number): void;
  toggleMute(): void;
}

export interface VolumeControls {
  slice: VolumeSlice;
  /** Gives a new element the stored volume. */
  applyStoredVolume(audio: HTMLAudioElement): void;
}

/** The listener's volume and mute, applied to the element and the volume kept in storage. */
export function createVolumeSlice(
  set: (changes: Partial<Pick<VolumeSlice, 'volume' | 'isMuted'>>) => void,
  get: () => VolumeSlice,
  element: () => HTMLAudioElement | null,
): VolumeControls {
  return {
    applyStoredVolume: (audio) => {
      audio.volume = parseStoredVolume(readStoredText(volumeStorageKey));
      set({ volume: audio.volume });
    },
    slice: {
      volume: defaultVolume,
      isMuted: false,

      setVolume: (v) => {
        const volume = volumeInRange(v);
        const audio = element();
        if (audio) audio.volume = volume;
        writeStoredText(volumeStorageKey, String(volume));
        set({ volume, isMuted: volume === 0 });
      },

      toggleMute: () => {
        const audio = element();
        if (!audio) return;
        const { isMuted, volume } = get();
        if (isMuted) {
          audio.volume = volume || defaultVolume;
          set({ isMuted: false });
        } else {
          audio.volume = 0;
          set({ isMuted: true });
        }
      },
    },
  };
}
