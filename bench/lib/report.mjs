// The printed table and the budget verdicts.

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  if (!sorted.length) return NaN;
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const format = (value, digits = 1) => (Number.isFinite(value) ? value.toFixed(digits) : 'n/a');

/** rows: { figure, unit, value, baseline, note } */
export function printTable(rows) {
  const lines = rows.map((row) => [
    row.figure,
    `${format(row.value, row.digits)} ${row.unit}`,
    `${format(row.baseline, row.digits)} ${row.unit}`,
    `${format(row.value / row.baseline, 2)} ×`,
    row.note ?? '',
  ]);
  const header = ['Figure', 'Value', 'Baseline', 'Ratio', 'Baseline is'];
  const widths = header.map((title, i) => Math.max(title.length, ...lines.map((l) => l[i].length)));
  const line = (cells) =>
    `| ${cells.map((cell, i) => (i === 0 || i === 4 ? cell.padEnd(widths[i]) : cell.padStart(widths[i]))).join(' | ')} |`;
  console.log(line(header));
  const rule = (width, i) =>
    i === 0 || i === 4 ? '-'.repeat(width + 2) : `${'-'.repeat(width + 1)}:`;
  console.log(`|${widths.map(rule).join('|')}|`);
  for (const cells of lines) console.log(line(cells));
}

/** budgets: { name, holds (boolean or null when not measured), detail } */
export function printBudgets(budgets) {
  for (const { name, holds, detail } of budgets) {
    const verdict = holds === null ? 'NOT MEASURED' : holds ? 'holds' : 'FAILS';
    console.log(`budget ${name}: ${verdict} (${detail})`);
  }
}

export { format };
