/** What was on air from when: the titles the player has seen, each with the time it first saw it. */
export interface Aired<T> {
  item: T;
  from: number;
}

/**
 * The list with `item` on air from `at` when it differs from the newest; entries wholly before
 * `keepFrom` are let go, but the one on air at `keepFrom` stays.
 */
export function recordAired<T>(
  list: readonly Aired<T>[],
  item: T,
  at: number,
  keepFrom: number,
  same: (a: T, b: T) => boolean,
): Aired<T>[] {
  const newest = list.at(-1);
  const next = newest && same(newest.item, item) ? [...list] : [...list, { item, from: at }];
  let firstKept = 0;
  next.forEach((entry, index) => {
    if (entry.from <= keepFrom) firstKept = index;
  });
  return next.slice(firstKept);
}

/** The item on air at `at`: the newest that started by then, else the oldest known. */
export function airedAt<T>(list: readonly Aired<T>[], at: number): T | null {
  for (let index = list.length - 1; index >= 0; index--) {
    if (list[index].from <= at) return list[index].item;
  }
  return list[0]?.item ?? null;
}
