import { readStoredText, writeStoredText } from '../host/local-storage';
import { now } from '../time/clock';
import { defaultVolume, parseStoredVolume, volumeInRange, volumeStorageKey } from './stored-volume';
import { fadeFinished, fadeLevel, noFade, type VolumeFade } from './volume-fade';

export interface VolumeSlice {
  /** 0 to 1; kept while muted, and during a fade: the listener's volume, as the slider shows it. */
  volume: number;
  isMuted: boolean;
  setVolume(v: number): void;
  toggleMute(): void;
}

export interface VolumeControls {
  slice: VolumeSlice;
  /** Gives a new element the stored volume. */
  applyStoredVolume(audio: HTMLAudioElement): void;
  /** Replaces the running fade; `noFade` gives the element the listener's volume again. */
  setFade(fade: VolumeFade): void;
  fade(): VolumeFade;
}

/** Often enough that a minute's rise or a half-minute's fall is heard as smooth. */
const fadeStepMs = 100;

/**
 * The listener's volume and mute, applied to the element and the volume kept in storage, and
 * the fade that lowers what the element plays below the listener's volume for a while.
 */
export function createVolumeSlice(
  set: (changes: Partial<Pick<VolumeSlice, 'volume' | 'isMuted'>>) => void,
  get: () => VolumeSlice,
  element: () => HTMLAudioElement | null,
): VolumeControls {
  let fade: VolumeFade = noFade;
  let fadeTick: ReturnType<typeof setInterval> | undefined;

  const heard = (volume: number) => volume * fadeLevel(fade, now());

  const applyHeardVolume = () => {
    const audio = element();
    const { volume, isMuted } = get();
    if (audio && !isMuted) audio.volume = heard(volume);
  };

  const setFade = (next: VolumeFade) => {
    clearInterval(fadeTick);
    fadeTick = undefined;
    fade = next;
    applyHeardVolume();
    if (fade.kind === 'none') return;
    fadeTick = setInterval(() => {
      if (fadeFinished(fade, now())) setFade(noFade);
      else applyHeardVolume();
    }, fadeStepMs);
  };

  return {
    applyStoredVolume: (audio) => {
      audio.volume = parseStoredVolume(readStoredText(volumeStorageKey));
      set({ volume: audio.volume });
    },
    setFade,
    fade: () => fade,
    slice: {
      volume: defaultVolume,
      isMuted: false,

      setVolume: (v) => {
        const volume = volumeInRange(v);
        // A listener who sets the volume while it still rises has taken it over.
        if (fade.kind === 'rising') setFade(noFade);
        const audio = element();
        if (audio) audio.volume = heard(volume);
        writeStoredText(volumeStorageKey, String(volume));
        set({ volume, isMuted: volume === 0 });
      },

      toggleMute: () => {
        const audio = element();
        if (!audio) return;
        const { isMuted, volume } = get();
        if (isMuted) {
          audio.volume = heard(volume || defaultVolume);
          set({ isMuted: false });
        } else {
          audio.volume = 0;
          set({ isMuted: true });
        }
      },
    },
  };
}
