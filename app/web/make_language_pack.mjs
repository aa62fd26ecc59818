#!/usr/bin/env node
// One language's files as one pack the page fetches when the game speaks
// that language:   node make_language_pack.mjs FOLDER OUT.pack
// The pack: a 4-byte little-endian length, that many bytes of JSON
// {"files": [[name, size], ...]}, then the files' bytes in that order.
// Only the folder's own plain files go in (no sub-folders, no README).
import { mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [folder, out] = process.argv.slice(2);
if (!folder || !out) {
  console.error('usage: make_language_pack.mjs FOLDER OUT.pack');
  process.exit(2);
}
const names = readdirSync(folder)
  .filter((n) => n !== 'README.md' && !n.startsWith('.') && statSync(path.join(folder, n)).isFile())
  .sort();
const bodies = names.map((n) => readFileSync(path.join(folder, n)));
const index = Buffer.from(JSON.stringify({ files: names.map((n, i) => [n, bodies[i].length]) }), 'utf8');
const length = Buffer.alloc(4);
length.writeUInt32LE(index.length);
mkdirSync(path.dirname(out), { recursive: true });
writeFileSync(out, Buffer.concat([length, index, ...bodies]));
