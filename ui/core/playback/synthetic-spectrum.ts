/**
 * The stand-in spectrum when the audio graph is unavailable: a slowly moving, gently arched set
 * of values (about 30 to 225), written into the buffer in place.
 */
export function fillSyntheticSpectrum(buffer: Uint8Array, nowMs: number = Date.now()): void {
  const t = nowMs / 1000;
  const count = buffer.length;
  for (let n = 0; n < count; n++) {
    const r = n / count;
    const a1 = 0.4 * Math.sin(2 * t + 6 * r);
    const a2 = 0.3 * Math.sin(3 * t + 4 * r);
    const a3 = 0.2 * Math.sin(1.5 * t + 8 * r);
    const a4 = 0.15 * Math.sin((17 * n + 100 * t) % 360);
    const level = 0.5 * (a1 + a2 + a3 + a4) + 0.5;
    const edgeDip = 1 - 0.3 * Math.abs(r - 0.5);
    buffer[n] = Math.min(255, Math.max(0, (180 * level + 40) * edgeDip));
  }
}
