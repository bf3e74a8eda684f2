import type { HeardItem } from '../../core/listening-log/heard-item';

export interface HeardDay {
  /** The local date, as the listener's locale writes it with the weekday. */
  label: string;
  items: HeardItem[];
}

const dayLabel = (heardAt: number) =>
  new Date(heardAt).toLocaleDateString(undefined, {
    weekday: 'long',
    year: 'numeric',
    month: 'long',
    day: 'numeric',
  });

/** What a row copies: "title — artist". */
export const copyText = ({ title, artist }: HeardItem) => `${title} — ${artist}`;

/**
 * The items (newest first) whose title or artist holds the search text, whatever its case, in
 * runs of one local day each.
 */
export function heardDays(items: HeardItem[], search: string): HeardDay[] {
  const wanted = search.trim().toLocaleLowerCase();
  const days: HeardDay[] = [];
  for (const item of items) {
    const found = `${item.title}\n${item.artist}`.toLocaleLowerCase().includes(wanted);
    if (!found) continue;
    const label = dayLabel(item.heardAt);
    const last = days.at(-1);
    if (last?.label === label) last.items.push(item);
    else days.push({ label, items: [item] });
  }
  return days;
}
