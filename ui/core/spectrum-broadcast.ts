/** About one animation frame. */
const hiddenFrameIntervalMs = 16;

export function encodeSpectrumFrame(frame: Uint8Array): string {
  return `[${frame.join(',')}]`;
}

/**
 * Sends the spectrum to the mini player every frame for as long as the document lives.
 *
 * The host hides the main window while the mini player is open, and a hidden page gets no
 * animation frames, so the loop runs on a timer while the document is hidden. The webview slows
 * such timers down in hidden pages unless audio is playing, so an idle hidden window stays cheap.
 */
export function startSpectrumBroadcast(readFrame: () => Uint8Array | null): void {
  let frameRequest: number | undefined;
  let timer: number | undefined;

  const sendFrame = () => {
    const bridge = window.electronAPI;
    if (!bridge?.broadcastFreqData) return;
    try {
      const frame = readFrame();
      if (frame) void bridge.broadcastFreqData(encodeSpectrumFrame(frame));
    } catch {
      // a lost frame is replaced by the next one
    }
  };

  const scheduleNext = () => {
    if (document.hidden) timer = window.setTimeout(step, hiddenFrameIntervalMs);
    else frameRequest = window.requestAnimationFrame(step);
  };

  function step() {
    frameRequest = undefined;
    timer = undefined;
    sendFrame();
    scheduleNext();
  }

  document.addEventListener('visibilitychange', () => {
    if (frameRequest !== undefined) window.cancelAnimationFrame(frameRequest);
    if (timer !== undefined) window.clearTimeout(timer);
    scheduleNext();
  });
  scheduleNext();
}
