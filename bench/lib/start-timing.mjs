// One timed start of a program, from the exec to the first contentful paint of its window.
import { waitFor } from '../../tests/e2e/lib/wait.mjs';
import { firstContentfulPaint, stop } from './programs.mjs';

/**
 * The exec moment is taken right before the spawn; the first paint is the engine's own timestamp
 * of the first contentful frame (see firstContentfulPaint), read after the fact, so how often
 * DevTools is polled does not matter. Both are epoch times of the same machine clock, each with
 * sub-millisecond steps. Resolves with { total, toNavigation, phases } in milliseconds; phases
 * are the moments after the navigation at which the document's answer ended, the document's own
 * marks were set, and the first paint came, in that order.
 */
export async function timeStart(session, program, route) {
  const run = await session.start(program, route);
  try {
    if (program.name === 'player') {
      await waitFor(
        () => run.page.evaluate(() => Boolean(document.getElementById('root')?.firstChild)),
        { what: "the player's UI in its root element" },
      );
    }
    const paintedAt = await firstContentfulPaint(run.page);
    const { navigatedAt, answered, marks } = await run.page.evaluate(() => ({
      navigatedAt: performance.timeOrigin,
      answered: performance.getEntriesByType('navigation')[0]?.responseEnd,
      marks: performance
        .getEntriesByType('mark')
        .map(({ name, startTime }) => ({ name, startTime })),
    }));
    const phases = [
      { name: 'answer ends', at: answered },
      ...marks.map(({ name, startTime }) => ({ name, at: startTime })),
      { name: 'first paint', at: paintedAt - navigatedAt },
    ];
    return { total: paintedAt - run.execAt, toNavigation: navigatedAt - run.execAt, phases };
  } finally {
    await stop(run);
  }
}
