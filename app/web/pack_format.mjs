// The one format of every file pack the page downloads (a language's
// voices, a group of the game's files): a 4-byte little-endian length,
// that many bytes of JSON {"files": [[name, size], ...]}, then the files'
// bytes in that order. page.js reads it back.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';

// Writes `entries` ([{name, bytes}]) as one pack at `out`.
export function writePack(out, entries) {
  const index = Buffer.from(JSON.stringify({ files: entries.map((e) => [e.name, e.bytes.length]) }), 'utf8');
  const length = Buffer.alloc(4);
  length.writeUInt32LE(index.length);
  mkdirSync(path.dirname(out), { recursive: true });
  writeFileSync(out, Buffer.concat([length, index, ...entries.map((e) => e.bytes)]));
}
