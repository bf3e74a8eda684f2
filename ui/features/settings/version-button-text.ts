/** The hint beside the version while the developer options are being unlocked. */
export function unlockHint(remainingTaps: number): string {
  return `(${remainingTaps} tap${remainingTaps === 1 ? '' : 's'} to unlock)`;
}
