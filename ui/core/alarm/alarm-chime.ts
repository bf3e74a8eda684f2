/** A short bell and a pause, bundled with the UI, so the alarm is heard when the stream is not. */
export const alarmChimeUrl = './assets/alarm-chime.mp3';

/** Rings the chime over and over at `volume` (0 to 1); returns what stops it. */
export function startAlarmChime(volume: number): () => void {
  const chime = new Audio(alarmChimeUrl);
  chime.loop = true;
  chime.volume = volume;
  chime.play().catch((error: unknown) => console.warn('The alarm chime did not play:', error));
  return () => {
    chime.pause();
    chime.removeAttribute('src');
    chime.load();
  };
}
