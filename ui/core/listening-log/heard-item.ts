import * as v from 'valibot';

/** One item of the listening log as the host keeps it; `heardAt` is milliseconds since 1970. */
export interface HeardItem {
  title: string;
  artist: string;
  heardAt: number;
  artUrl: string;
}

/** A page of the log, newest first; `more` when older items follow. */
export interface HeardPage {
  items: HeardItem[];
  more: boolean;
}

const heardItem = v.object({
  title: v.string(),
  artist: v.string(),
  heardAt: v.number(),
  artUrl: v.string(),
});

const heardPage = v.object({ entries: v.array(heardItem), more: v.boolean() });

/** The host's answer to an add: the item as the log keeps it, or null when it kept none. */
export function readHeardItem(answer: unknown): HeardItem | null {
  const parsed = v.safeParse(heardItem, answer);
  return parsed.success ? parsed.output : null;
}

/** The host's answer to a page of the log, or an empty last page for anything else. */
export function readHeardPage(answer: unknown): HeardPage {
  const parsed = v.safeParse(heardPage, answer);
  return parsed.success
    ? { items: parsed.output.entries, more: parsed.output.more }
    : { items: [], more: false };
}
