import type { Spectrum } from './spectrum-drawing';

/**
 * What a spectrum canvas shows, kept so that a frame which would draw the same picture again
 * draws nothing: an untouched canvas costs the compositor no new frame, which matters while the
 * stream is silent or paused for hours. Holds one buffer, reused from frame to frame.
 */
export class ShownSpectrum {
  private values = new Uint8Array(0);
  private picture: 'nothing' | 'idle' | 'spectrum' = 'nothing';

  /** Whether the idle picture needs drawing; from now on it counts as shown. */
  showIdle(): boolean {
    if (this.picture === 'idle') return false;
    this.picture = 'idle';
    return true;
  }

  /** Whether `spectrum` differs from the one shown; from now on it counts as shown. */
  showSpectrum(spectrum: Spectrum): boolean {
    if (this.picture === 'spectrum' && this.holds(spectrum)) return false;
    if (this.values.length !== spectrum.length) this.values = new Uint8Array(spectrum.length);
    this.values.set(spectrum);
    this.picture = 'spectrum';
    return true;
  }

  /** The canvas now shows something this record does not describe. */
  forget(): void {
    this.picture = 'nothing';
  }

  private holds(spectrum: Spectrum): boolean {
    if (spectrum.length !== this.values.length) return false;
    for (let i = 0; i < spectrum.length; i++) {
      if (spectrum[i] !== this.values[i]) return false;
    }
    return true;
  }
}
