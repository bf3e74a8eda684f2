/** About one animation frame. */
const hiddenFrameIntervalMs = 16;

export function encodeSpectrumFrame(frame: Uint8Array): string {
  return `[${frame.join(',')}]`;
}

/** A mini player asks for the player's state when it opens and then this often while open. */
export const miniPlayerHeartbeatMs = 2000;
// Frames go out while a mini player asked this recently; after that it is taken to be closed.
const miniPlayerSilenceMs = 2.5 * miniPlayerHeartbeatMs;

let miniPlayerAskedAt = Number.NEGATIVE_INFINITY;
const wakeLoops = new Set<() => void>();

const miniPlayerOpen = () => performance.now() - miniPlayerAskedAt < miniPlayerSilenceMs;

/** A mini player asked for the player's state: it is open and draws the relayed frames. */
export function miniPlayerAsked(): void {
  miniPlayerAskedAt = performance.now();
  wakeLoops.forEach((wake) => wake());
}

/**
 * Sends the spectrum to the mini player every frame while one is open and `readFrame` gives a
 * frame; returns the function that starts the loop again after it stopped for want of either.
 * The mini player is the only reader: with none open, or before playback starts and while it is
 * paused (the mini player then draws its idle line), no frame is made and no animation frame is
 * asked for.
 *
 * The host hides the main window while the mini player is open, and a hidden page gets no
 * animation frames, so the loop runs on a timer while the document is hidden.
 */
export function startSpectrumBroadcast(readFrame: () => Uint8Array | null): () => void {
  let frameRequest: number | undefined;
  let timer: number | undefined;

  // Whether a frame was sent; without a frame the loop waits to be started again.
  const sendFrame = () => {
    const bridge = window.electronAPI;
    if (!bridge?.broadcastFreqData) return true;
    if (!miniPlayerOpen()) return false;
    try {
      const frame = readFrame();
      if (!frame) return false;
      void bridge.broadcastFreqData(encodeSpectrumFrame(frame));
    } catch {
      // a lost frame is replaced by the next one
    }
    return true;
  };

  const scheduleNext = () => {
    if (document.hidden) timer = window.setTimeout(step, hiddenFrameIntervalMs);
    else frameRequest = window.requestAnimationFrame(step);
  };

  function step() {
    frameRequest = undefined;
    timer = undefined;
    if (sendFrame()) scheduleNext();
  }

  const reschedule = () => {
    if (frameRequest !== undefined) window.cancelAnimationFrame(frameRequest);
    if (timer !== undefined) window.clearTimeout(timer);
    frameRequest = timer = undefined;
    scheduleNext();
  };

  document.addEventListener('visibilitychange', reschedule);
  wakeLoops.add(reschedule);
  scheduleNext();
  return reschedule;
}
