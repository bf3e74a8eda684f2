// What an outage of the station's stream server costs the server when thousands of players come
// back at once: the reconnect schedule of each player simulated, before and after its waits and
// probes were jittered.
//   npx vite-node bench/reconnect-storm.ts [-- --listeners 5000 --outage 120 --seed 1]
// Prints, for each schedule, the stream requests per second during the outage, the most in any
// one second during it, and the most in any one second after the server's return.
import { parseArgs } from 'node:util';
import {
  probeIntervalMs,
  probingAfterDropMs,
  type Random,
  reconnectWaitMs,
} from '../ui/core/playback/reconnect-schedule';
import { seededRandom } from '../ui/test/seeded-random';

const { values } = parseArgs({
  options: {
    listeners: { type: 'string', default: '5000' },
    outage: { type: 'string', default: '120' },
    seed: { type: 'string', default: '1' },
  },
});
const listeners = Number(values.listeners);
const outageMs = Number(values.outage) * 1000;
const afterReturnMs = 120_000;

// Measured against the local station: a refused request fails within a few ms, a probe reads the
// stream's first frames 0.24 s after it asked, and a drop reaches players within tens of ms.
const failMs = 20;
const probeAnswerMs = 240;
const dropSpreadMs = 50;

/** How one schedule behaves: its waits, its probes, and how many requests an attempt makes. */
interface Schedule {
  name: string;
  waitMs(failures: number, random: Random): number;
  /** The next probe's time within a wait that began at `waitStart`, or null for none. */
  nextProbe(
    previous: number,
    waitStart: number,
    waitEnd: number,
    droppedAt: number,
    random: Random,
  ): number | null;
  /** Requests of an attempt that the stream server refuses: a request with CORS is tried again without. */
  requestsPerRefusedAttempt: number;
}

const oldStepsMs = [1000, 2000, 4000, 8000, 16000, 30000];

const before: Schedule = {
  name: 'before (exact waits, a probe every 2 s)',
  waitMs: (failures) => oldStepsMs[Math.min(failures, oldStepsMs.length) - 1],
  nextProbe: (previous, waitStart, waitEnd) => {
    if (waitEnd - waitStart <= 2000) return null;
    const next = Math.max(previous, waitStart) + 2000;
    return next < waitEnd ? next : null;
  },
  // The mode that had played was kept for the run.
  requestsPerRefusedAttempt: 1,
};

const after: Schedule = {
  name: 'after (jittered waits and probes)',
  waitMs: reconnectWaitMs,
  nextProbe: (previous, waitStart, waitEnd, droppedAt, random) => {
    const next = Math.max(previous, waitStart) + probeIntervalMs(random);
    return next < Math.min(waitEnd, droppedAt + probingAfterDropMs) ? next : null;
  },
  // A refusal before any data looks the same as a refusal by CORS.
  requestsPerRefusedAttempt: 2,
};

/** The times of every stream request one listener makes, from the drop until it plays again. */
function listenerRequests(schedule: Schedule, random: Random): number[] {
  const times: number[] = [];
  const droppedAt = random() * dropSpreadMs;
  const serverUp = (time: number) => time >= outageMs;
  let now = droppedAt;
  for (let failures = 1; ; failures += 1) {
    const waitEnd = now + schedule.waitMs(failures, random);
    let attemptAt = waitEnd;
    for (
      let probe = schedule.nextProbe(now, now, waitEnd, droppedAt, random);
      probe !== null;
      probe = schedule.nextProbe(probe, now, waitEnd, droppedAt, random)
    ) {
      times.push(probe);
      if (serverUp(probe)) {
        attemptAt = probe + probeAnswerMs;
        break;
      }
    }
    if (serverUp(attemptAt)) {
      times.push(attemptAt);
      return times;
    }
    for (let request = 0; request < schedule.requestsPerRefusedAttempt; request += 1) {
      times.push(attemptAt + request * failMs);
    }
    now = attemptAt + schedule.requestsPerRefusedAttempt * failMs;
  }
}

/** The most requests within any window of `windowMs`, among the sorted `times`. */
function busiestWindow(times: number[], windowMs: number): number {
  let most = 0;
  let start = 0;
  for (let end = 0; end < times.length; end += 1) {
    while (times[end] - times[start] >= windowMs) start += 1;
    most = Math.max(most, end - start + 1);
  }
  return most;
}

function measure(schedule: Schedule) {
  const random = seededRandom(Number(values.seed));
  const all = Array.from({ length: listeners }, () => listenerRequests(schedule, random))
    .flat()
    .sort((a, b) => a - b);
  const during = all.filter((time) => time < outageMs);
  const afterReturn = all.filter((time) => time >= outageMs && time < outageMs + afterReturnMs);
  const lastBack = all.at(-1)! - outageMs;
  return {
    schedule: schedule.name,
    'requests/s during the outage': Math.round(during.length / (outageMs / 1000)),
    'most in 1 s during the outage': busiestWindow(during, 1000),
    'most in 100 ms during the outage': busiestWindow(during, 100),
    'most in 1 s after the return': busiestWindow(afterReturn, 1000),
    'all back within (s)': Number((lastBack / 1000).toFixed(1)),
  };
}

console.log(
  `${listeners} listeners dropped at the same instant, the server back after ${outageMs / 1000} s`,
);
console.table([measure(before), measure(after)]);
