import { probeIntervalMs, type Random, steadyPlayMs } from './reconnect-schedule';
import { probeStream } from './stream-probe';

/** A play request with no "playing" event in this time has failed. */
const playStartTimeoutMs = 15_000;
/** A playing stream whose position stands still this long (not paused) has dropped. */
const stallTimeoutMs = 8_000;
const progressCheckMs = 1_000;

/** The wait before a reconnect attempt, as the stream's transition set it. */
export interface RetryWait {
  delayMs: number;
  /** Probes run only during this first part of the wait. */
  probeForMs: number;
}

/**
 * The timers that notice a stream failing and bring it back: one request's start timeout, the
 * playing stream's progress watch (with the time after which it counts as steady) and the wait
 * before the next reconnect attempt. A new watch replaces the one before.
 */
export class StreamWatch {
  private timer: ReturnType<typeof setTimeout> | undefined;
  private ticker: ReturnType<typeof setInterval> | undefined;
  private steadyTimer: ReturnType<typeof setTimeout> | undefined;
  private probeTimer: ReturnType<typeof setTimeout> | undefined;
  private generation = 0;

  constructor(private readonly random: Random = () => Math.random()) {}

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

  /** Beside the progress watch: `onSteady` runs once the stream has played long enough. */
  awaitSteady(onSteady: () => void): void {
    clearTimeout(this.steadyTimer);
    this.steadyTimer = setTimeout(onSteady, steadyPlayMs);
  }

  /**
   * Runs `onRetry` after the wait, or as soon as a probe of `nextAddress()` finds audio there:
   * a stream that comes back after a short outage is heard within seconds, not at the end of a
   * long wait. The probes come every 2–4 s, drawn anew each time, and stop after the wait's
   * `probeForMs`; later in an outage only the attempts themselves ask.
   */
  waitForRetry(
    { delayMs, probeForMs }: RetryWait,
    nextAddress: () => string,
    onRetry: () => void,
  ): void {
    this.cancel();
    const generation = this.generation;
    const current = () => generation === this.generation;
    const retry = () => {
      if (!current()) return;
      this.cancel();
      onRetry();
    };
    this.timer = setTimeout(retry, delayMs);
    const probeUntil = Date.now() + Math.min(probeForMs, delayMs);
    const scheduleProbe = () => {
      const interval = probeIntervalMs(this.random);
      if (Date.now() + interval >= probeUntil) return;
      this.probeTimer = setTimeout(() => {
        void probeStream(nextAddress()).then((available) => {
          if (!current()) return;
          if (available) retry();
          else scheduleProbe();
        });
      }, interval);
    };
    scheduleProbe();
  }

  cancel(): void {
    this.generation += 1;
    clearTimeout(this.timer);
    clearInterval(this.ticker);
    clearTimeout(this.steadyTimer);
    clearTimeout(this.probeTimer);
    this.timer = undefined;
    this.ticker = undefined;
    this.steadyTimer = undefined;
    this.probeTimer = undefined;
  }
}
