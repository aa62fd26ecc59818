#!/usr/bin/env node
// The game's own files (the default language's) as the packs the page
// downloads one after the other, in the order of download_order.txt:
//   node make_asset_packs.mjs ASSETS ORDER OUT
// writes OUT/<name>.pack for each group (the format: pack_format.mjs) and
// OUT/index.json, which the page reads first:
//   {"packs": [{"name", "file", "bytes", "files": [[name, width, height], ...]}]}
// (a picture's size in pixels, so that the game can lay out a screen whose
// pictures are still on their way; 0 x 0 for other files). Only the folder's
// own plain files go in: no language folders, no double-density pictures,
// no README.
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { writePack } from './pack_format.mjs';

const [assets, orderFile, out] = process.argv.slice(2);
if (!assets || !orderFile || !out) {
  console.error('usage: make_asset_packs.mjs ASSETS ORDER OUT');
  process.exit(2);
}

// [{name, patterns: [RegExp]}] in order.
function readOrder(text) {
  const groups = [];
  for (const [i, raw] of text.split('\n').entries()) {
    const line = raw.trim();
    if (line === '' || line.startsWith('#')) continue;
    if (line.startsWith('=')) {
      const name = line.slice(1).trim();
      if (!/^[a-z0-9_-]+$/.test(name)) throw new Error(`${orderFile}:${i + 1}: a pack's name is letters, digits, - and _`);
      groups.push({ name, patterns: [] });
      continue;
    }
    if (groups.length === 0) throw new Error(`${orderFile}:${i + 1}: a file before the first "= NAME"`);
    const source = line.split('*').map((part) => part.replace(/[.+?^${}()|[\]\\]/g, '\\$&')).join('.*');
    groups[groups.length - 1].patterns.push(new RegExp(`^${source}$`));
  }
  // The page asks for the first pack by this name before it has the index.
  if (groups.length === 0 || groups[0].name !== 'title') throw new Error(`${orderFile}: the first pack must be "= title"`);
  return groups;
}

// Width and height of a PNG or JPEG, or [0, 0] for any other file.
function pictureSize(bytes) {
  if (bytes.length >= 24 && bytes.readUInt32BE(0) === 0x89504e47 && bytes.toString('latin1', 12, 16) === 'IHDR') {
    return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
  }
  if (bytes.length >= 4 && bytes[0] === 0xff && bytes[1] === 0xd8) {
    let at = 2;
    while (at + 9 < bytes.length && bytes[at] === 0xff) {
      const marker = bytes[at + 1];
      const length = bytes.readUInt16BE(at + 2);
      if (marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc) {
        return [bytes.readUInt16BE(at + 7), bytes.readUInt16BE(at + 5)];
      }
      at += 2 + length;
    }
    throw new Error('a JPEG without its size');
  }
  return [0, 0];
}

const groups = readOrder(readFileSync(orderFile, 'utf8'));
const names = readdirSync(assets)
  .filter((n) => n !== 'README.md' && !n.startsWith('.') && statSync(path.join(assets, n)).isFile())
  .sort();
const members = groups.map(() => []);
for (const name of names) {
  const at = groups.findIndex((g) => g.patterns.some((p) => p.test(name)));
  members[at < 0 ? groups.length - 1 : at].push(name);
}
const index = { packs: [] };
groups.forEach((group, i) => {
  const entries = members[i].map((name) => ({ name, bytes: readFileSync(path.join(assets, name)) }));
  const file = `${group.name}.pack`;
  writePack(path.join(out, file), entries);
  index.packs.push({
    name: group.name,
    file: `packs/${file}`,
    bytes: statSync(path.join(out, file)).size,
    files: entries.map((e) => {
      try {
        return [e.name, ...pictureSize(e.bytes)];
      } catch (err) {
        throw new Error(`${e.name}: ${err.message}`);
      }
    }),
  });
});
writeFileSync(path.join(out, 'index.json'), JSON.stringify(index));
