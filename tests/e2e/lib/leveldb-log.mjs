// Reading the operations of a LevelDB write-ahead log, as the webview's local storage writes it.

// A LevelDB log: 32 KiB blocks of records (4-byte checksum, 2-byte length, 1-byte type), a
// write batch split over FIRST/MIDDLE/LAST records when it crosses a block.
const BLOCK = 32768;
const HEADER = 7;
const [FULL, FIRST, MIDDLE, LAST] = [1, 2, 3, 4];

export function* logOperations(log) {
  let pending = [];
  for (let block = 0; block < log.length; block += BLOCK) {
    let at = block;
    while (at + HEADER <= Math.min(block + BLOCK, log.length)) {
      const length = log.readUInt16LE(at + 4);
      const type = log[at + 6];
      const data = log.subarray(at + HEADER, at + HEADER + length);
      at += HEADER + length;
      if (type === FULL) yield* batchOperations(data);
      else if (type === FIRST) pending = [data];
      else if (type === MIDDLE) pending.push(data);
      else if (type === LAST) yield* batchOperations(Buffer.concat([...pending, data]));
      else break; // the unwritten rest of a block
    }
  }
}

// A write batch: 8-byte sequence number, 4-byte count, then per operation a tag (1 put,
// 0 delete) and length-prefixed key (and value).
function* batchOperations(batch) {
  let at = 12;
  const count = batch.readUInt32LE(8);
  const slice = () => {
    let length = 0;
    for (let shift = 0; ; shift += 7) {
      const byte = batch[at++];
      length |= (byte & 0x7f) << shift;
      if (byte < 0x80) break;
    }
    at += length;
    return batch.subarray(at - length, at);
  };
  for (let i = 0; i < count; i++) {
    const deleted = batch[at++] === 0;
    const key = slice();
    yield { deleted, key, value: deleted ? null : slice() };
  }
}
