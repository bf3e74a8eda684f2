import { encodeSpectrumFrame, miniPlayerHeartbeatMs } from './relay-protocol';

/** About one animation frame. */
const hiddenFrameIntervalMs = 16;
// Frames go out while a mini player asked this recently; after that it is taken to be closed.
const miniPlayerSilenceMs = 2.5 * miniPlayerHeartbeatMs;

/**
 * Sends the spectrum to the mini player every frame while one is open and `readFrame` gives a
 * frame. The mini player is the only reader: with none open, or before playback starts and while
 * it is paused (the mini player then draws its idle line), no frame is made and no animation frame
 * is asked for; `wake` starts the loop again.
 *
 * The host hides the main window while the mini player is open, and a hidden page gets no
 * animation frames, so the loop runs on a timer while the document is hidden.
 */
export class SpectrumRelay {
  private miniPlayerAskedAt = Number.NEGATIVE_INFINITY;
  private frameRequest: number | undefined;
  private timer: number | undefined;
  private running = false;

  constructor(private readonly readFrame: () => Uint8Array | null) {}

  start(): void {
    if (this.running) return;
    this.running = true;
    document.addEventListener('visibilitychange', this.wake);
    this.scheduleNext();
  }

  /** A mini player asked for the player's state: it is open and draws the relayed frames. */
  miniPlayerAsked(): void {
    this.miniPlayerAskedAt = performance.now();
    this.wake();
  }

  /** Starts the loop again after it stopped for want of a reader or a frame. */
  readonly wake = (): void => {
    if (!this.running) return;
    this.cancelNext();
    this.scheduleNext();
  };

  stop(): void {
    this.running = false;
    document.removeEventListener('visibilitychange', this.wake);
    this.cancelNext();
  }

  private miniPlayerOpen(): boolean {
    return performance.now() - this.miniPlayerAskedAt < miniPlayerSilenceMs;
  }

  // Whether a frame was sent; without a frame the loop waits to be woken.
  private sendFrame(): boolean {
    const bridge = window.electronAPI;
    if (!bridge?.broadcastFreqData) return true;
    if (!this.miniPlayerOpen()) return false;
    try {
      const frame = this.readFrame();
      if (!frame) return false;
      void bridge.broadcastFreqData(encodeSpectrumFrame(frame));
    } catch {
      // a lost frame is replaced by the next one
    }
    return true;
  }

  private readonly step = (): void => {
    this.frameRequest = this.timer = undefined;
    if (this.sendFrame()) this.scheduleNext();
  };

  private scheduleNext(): void {
    if (document.hidden) this.timer = window.setTimeout(this.step, hiddenFrameIntervalMs);
    else this.frameRequest = window.requestAnimationFrame(this.step);
  }

  private cancelNext(): void {
    if (this.frameRequest !== undefined) window.cancelAnimationFrame(this.frameRequest);
    if (this.timer !== undefined) window.clearTimeout(this.timer);
    this.frameRequest = this.timer = undefined;
  }
}
