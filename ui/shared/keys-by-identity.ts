/**
 * A React key for each item from what identifies it, so that an item keeps its element (and the
 * picture already loaded into it) when the list moves on by one; items that look alike are told
 * apart by their order among themselves.
 */
export function keysByIdentity<T>(items: readonly T[], identity: (item: T) => string): string[] {
  const seen = new Map<string, number>();
  return items.map((item) => {
    const id = identity(item);
    const earlier = seen.get(id) ?? 0;
    seen.set(id, earlier + 1);
    return earlier ? `${id}\u0000${earlier}` : id;
  });
}
