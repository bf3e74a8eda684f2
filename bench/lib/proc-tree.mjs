// What a program costs the machine, read from /proc: the CPU time and the proportional set size
// (PSS) of its whole process tree (the web engine's zygote, renderers, GPU and utility processes
// are descendants of the program).
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';

export const CLOCK_TICKS_PER_S = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

function readStat(pid) {
  const text = readFileSync(`/proc/${pid}/stat`, 'utf8');
  // The command name may hold spaces and parentheses; the fields after its last ")" do not.
  const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
  // fields[0] is field 3 of proc(5): state; then ppid (4), …, utime (14), stime (15).
  return { ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) };
}

/** The pid and all its living descendants. */
export function processTree(rootPid) {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const { ppid } = readStat(name);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(name));
    } catch {
      // the process ended while the table was read
    }
  }
  const tree = [];
  const pending = [rootPid];
  while (pending.length) {
    const pid = pending.pop();
    tree.push(pid);
    pending.push(...(children.get(pid) ?? []));
  }
  return tree;
}

/** What the engine calls the process: "browser" for the program itself, else its --type. */
export function processKind(pid) {
  try {
    // The engine rewrites its helpers' process titles, which joins their arguments with spaces.
    const args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);
    const type = args.find((arg) => arg.startsWith('--type='))?.slice(7);
    if (!type) return 'browser';
    const sub = args.find((arg) => arg.startsWith('--utility-sub-type='))?.slice(19);
    return sub ? `utility:${sub.replace(/\.mojom\..*$/, '')}` : type;
  } catch {
    return 'gone';
  }
}

/** CPU ticks (user + system) of every process of the tree, by pid. */
export function cpuSnapshot(rootPid) {
  const snapshot = new Map();
  for (const pid of processTree(rootPid)) {
    try {
      snapshot.set(pid, { ticks: readStat(pid).ticks, kind: processKind(pid) });
    } catch {
      // ended meanwhile
    }
  }
  return snapshot;
}

/**
 * CPU used between two snapshots, in per cent of one core over `seconds`, in total and by kind
 * of process. A process born in between counts from zero; one that ended in between is lost,
 * which the caller sees in `changed`.
 */
export function cpuBetween(before, after, seconds) {
  const byKind = {};
  let ticks = 0;
  for (const [pid, { ticks: end, kind }] of after) {
    const used = end - (before.get(pid)?.ticks ?? 0);
    ticks += used;
    byKind[kind] = (byKind[kind] ?? 0) + used;
  }
  const percent = (value) => (100 * value) / CLOCK_TICKS_PER_S / seconds;
  const changed = [...before.keys()].some((pid) => !after.has(pid)) || before.size !== after.size;
  return {
    percent: percent(ticks),
    byKind: Object.fromEntries(Object.entries(byKind).map(([kind, v]) => [kind, percent(v)])),
    changed,
  };
}

function rollup(pid) {
  const text = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  const field = (name) => Number(text.match(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm'))?.[1] ?? 0);
  return { pss: field('Pss'), private: field('Private_Clean') + field('Private_Dirty') };
}

/**
 * PSS of the tree in MiB, in total and by kind of process, and the tree's private memory (the
 * pages no other process maps, which another program of the engine starting or ending leaves
 * alone).
 */
export function pssOfTree(rootPid) {
  const byKind = {};
  let total = 0;
  let privateKib = 0;
  for (const pid of processTree(rootPid)) {
    try {
      const { pss, private: own } = rollup(pid);
      total += pss;
      privateKib += own;
      const kind = processKind(pid);
      byKind[kind] = (byKind[kind] ?? 0) + pss / 1024;
    } catch {
      // ended meanwhile
    }
  }
  return { mib: total / 1024, byKind, privateMib: privateKib / 1024 };
}

/**
 * Processes of the web engine that are not in the trees: another program of the same engine on
 * the machine shares the engine's libraries, which lowers the tree's PSS while it runs.
 */
export function foreignEngineProcesses(...rootPids) {
  const ours = new Set(rootPids.flatMap(processTree));
  let count = 0;
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name) || ours.has(Number(name))) continue;
    try {
      if (readFileSync(`/proc/${name}/cmdline`, 'utf8').includes('QtWebEngineProcess')) count += 1;
    } catch {
      // ended meanwhile
    }
  }
  return count;
}

export function mappingGroup(name) {
  if (!name) return 'anonymous';
  if (name.startsWith('[')) return name.replace(/:.*\]$/, ']');
  // The engine's shared memory (tiles, frames, audio, IPC) under random names.
  if (name.includes('memfd:') || name.startsWith('/dev/shm')) return 'shared memory';
  return name.replace(/.*\//, '');
}

/**
 * Every mapping of every process of the tree, from /proc/<pid>/smaps: { pid, kind, start, end,
 * name, pssKib, privateKib }, where kind is the process's (see processKind).
 */
export function mappingsOfTree(rootPid) {
  const mappings = [];
  for (const pid of processTree(rootPid)) {
    let text;
    try {
      text = readFileSync(`/proc/${pid}/smaps`, 'utf8');
    } catch {
      continue; // ended meanwhile
    }
    const kind = processKind(pid);
    let mapping = null;
    for (const line of text.split('\n')) {
      const header = line.match(/^([0-9a-f]+)-([0-9a-f]+) \S+ \S+ \S+ \S+\s*(.*)$/);
      if (header) {
        mapping = {
          pid,
          kind,
          start: parseInt(header[1], 16),
          end: parseInt(header[2], 16),
          name: header[3].trim(),
          pssKib: 0,
          privateKib: 0,
        };
        mappings.push(mapping);
        continue;
      }
      const field = line.match(/^(Pss|Private_Clean|Private_Dirty):\s+(\d+) kB/);
      if (!field || !mapping) continue;
      if (field[1] === 'Pss') mapping.pssKib += Number(field[2]);
      else mapping.privateKib += Number(field[2]);
    }
  }
  return mappings;
}

/** PSS of the tree in MiB by kind of process and kind of mapping (library, heap, shared memory …). */
export function pssByMapping(rootPid) {
  const groups = {};
  for (const { kind, name, pssKib } of mappingsOfTree(rootPid)) {
    const group = `${kind}: ${mappingGroup(name)}`;
    groups[group] = (groups[group] ?? 0) + pssKib / 1024;
  }
  return groups;
}
