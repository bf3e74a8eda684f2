// The values the settings offer. A value stored by some other build is kept and shown as it is
// (each reader says what it does with one it does not know), so a preference holds a known value
// or text as storage gave it; code can only ever write a known value.

/** Text as storage gave it: maybe a known value, maybe not. */
export type StoredText = string & { readonly fromStorage: unique symbol };
/** A known value, or text kept from storage as it was. */
export type Stored<Known extends string> = Known | StoredText;

export type Theme = 'dark' | 'light';
export type VisualizerStyle = 'bars' | 'smooth' | 'circles' | 'waveform';
export type CarouselMode = 'ads-only' | 'recent-with-ads';

export function fromStorage(text: string): StoredText {
  return text as StoredText;
}
