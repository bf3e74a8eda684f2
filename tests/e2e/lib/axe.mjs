// axe-core run inside a window of the real program: its source injected over the DevTools
// connection, its findings read back as "rule: target" lines that say what to fix.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const axeSource = readFileSync(
  createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
  'utf8',
);

/**
 * Every violation axe-core finds in `page`'s document (any impact, its default rules), one line
 * per rule and element. The station's embedded pages are not ours to mend: they are left out by
 * their frame, so every rule still runs on everything around them.
 */
export async function axeViolations(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(
      { exclude: [['iframe']] },
      { resultTypes: ['violations'], iframes: false },
    );
    return result.violations.map(({ id, impact, nodes }) => ({
      id,
      impact,
      nodes: nodes.map(({ target, failureSummary }) => ({ target, failureSummary })),
    }));
  });
  return violations.flatMap(({ id, impact, nodes }) =>
    nodes.map(
      ({ target, failureSummary }) =>
        `${id} (${impact}): ${target.join(' ')} — ${failureSummary.replace(/\s+/g, ' ')}`,
    ),
  );
}
