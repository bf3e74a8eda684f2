import * as v from 'valibot';

/** One item of the listening log as the host keeps it; `heardAt` is milliseconds since 1970. */
export interface HeardItem {
  title: string;
  artist: string;
  heardAt: number;
  artUrl: string;
}

const heardItem = v.object({
  title: v.string(),
  artist: v.string(),
  heardAt: v.number(),
  artUrl: v.string(),
});

/** The host's answer to the log's listing, or an empty log for anything else. */
export function readHeardItems(answer: unknown): HeardItem[] {
  const parsed = v.safeParse(v.array(heardItem), answer);
  return parsed.success ? parsed.output : [];
}
