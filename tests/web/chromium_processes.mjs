// What the Chromium processes started under a process cost, found through
// /proc: CPU time and memory, by kind of process (browser, renderer,
// gpu-process...). For the browser benchmarks.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';

// The processes started under `root`, found through /proc.
function childrenOf(root) {
  const parent = new Map();
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      parent.set(Number(pid), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone */ }
  }
  return [...parent.keys()].filter((pid) => {
    let p = parent.get(pid);
    while (p && p !== root) p = parent.get(p);
    return p === root;
  });
}

const clockTicks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim()) || 100;
// User and system time of every process started under `root`, in seconds,
// by kind of process (browser, renderer, gpu-process...) and in all.
export function cpuSecondsOfChildren(root) {
  const byKind = { all: 0 };
  for (const pid of childrenOf(root)) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const kind = kindOf(pid);
      const seconds = (Number(fields[11]) + Number(fields[12])) / clockTicks;  // utime, stime
      byKind[kind] = (byKind[kind] || 0) + seconds;
      byKind.all += seconds;
    } catch { /* gone */ }
  }
  return byKind;
}

function kindOf(pid) {
  const cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
  return (/--type=([a-z-]+)/.exec(cmd) || [null, 'browser'])[1];
}

export function pssOfChildren(root) {
  const byKind = {};
  for (const pid of childrenOf(root)) {
    try {
      const kind = kindOf(pid);
      const pss = /^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
      if (pss) byKind[kind] = (byKind[kind] || 0) + Number(pss[1]) * 1024;
    } catch { /* gone, or not ours to read */ }
  }
  return byKind;
}

