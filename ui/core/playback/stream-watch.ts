import { probeStream } from './stream-probe';

/** A play request with no "playing" event in this time has failed. */
const playStartTimeoutMs = 15_000;
/** A playing stream whose position stands still this long (not paused) has dropped. */
const stallTimeoutMs = 8_000;
/** While waiting to reconnect, this often a probe asks whether the stream is back. */
const probeIntervalMs = 2_000;
const progressCheckMs = 1_000;

/**
 * The timers that notice a stream failing and bring it back: one request's start timeout, the
 * playing stream's progress watch and the wait before the next reconnect attempt. At most one
 * of them runs at a time; a new one replaces the one before.
 */
export class StreamWatch {
  private timer: ReturnType<typeof setTimeout> | undefined;
  private ticker: ReturnType<typeof setInterval> | undefined;
  private generation = 0;

  /** A play request went out: `onTimeout` runs unless `cancel` or another watch comes first. */
  awaitPlaying(onTimeout: () => void): void {
    this.cancel();
    this.timer = setTimeout(onTimeout, playStartTimeoutMs);
  }

  /** The stream plays: `onStall` runs once its position stands still for 8 s while not paused. */
  watchProgress(audio: HTMLMediaElement, onStall: () => void): void {
    this.cancel();
    let position = audio.currentTime;
    let movedAt = Date.now();
    this.ticker = setInterval(() => {
      if (audio.paused || audio.currentTime !== position) {
        position = audio.currentTime;
        movedAt = Date.now();
      } else if (Date.now() - movedAt >= stallTimeoutMs) {
        this.cancel();
        onStall();
      }
    }, progressCheckMs);
  }

  /**
   * Runs `onRetry` after `delayMs`, or as soon as a probe of `nextAddress()` finds audio there:
   * a stream that comes back is heard within seconds, not at the end of a long wait.
   */
  waitForRetry(delayMs: number, nextAddress: () => string, onRetry: () => void): void {
    this.cancel();
    const generation = this.generation;
    const retry = () => {
      if (generation !== this.generation) return;
      this.cancel();
      onRetry();
    };
    this.timer = setTimeout(retry, delayMs);
    if (delayMs <= probeIntervalMs) return;
    let probing = false;
    this.ticker = setInterval(() => {
      if (probing) return;
      probing = true;
      void probeStream(nextAddress()).then((available) => {
        probing = false;
        if (available) retry();
      });
    }, probeIntervalMs);
  }

  cancel(): void {
    this.generation += 1;
    clearTimeout(this.timer);
    clearInterval(this.ticker);
    this.timer = undefined;
    this.ticker = undefined;
  }
}
