#!/usr/bin/env node
// One language's files as one pack the page fetches when the game speaks
// that language:   node make_language_pack.mjs FOLDER OUT.pack
// (the format: pack_format.mjs). Only the folder's own plain files go in
// (no sub-folders, no README).
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { writePack } from './pack_format.mjs';

const [folder, out] = process.argv.slice(2);
if (!folder || !out) {
  console.error('usage: make_language_pack.mjs FOLDER OUT.pack');
  process.exit(2);
}
const names = readdirSync(folder)
  .filter((n) => n !== 'README.md' && !n.startsWith('.') && statSync(path.join(folder, n)).isFile())
  .sort();
writePack(out, names.map((name) => ({ name, bytes: readFileSync(path.join(folder, name)) })));
