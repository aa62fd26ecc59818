#!/usr/bin/env node
// The page's service worker with its build's list of files:
//   node make_offline_list.mjs SITE
// writes SITE/sw.js: service_worker.js after a line naming every file of
// SITE (but sw.js) with its size and SHA-256, and the build's id, a hash of
// that list, so that every change of any file is a new build.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: make_offline_list.mjs SITE');
  process.exit(2);
}
const WORKER = 'sw.js';

// Every plain file under `dir`, as paths relative to `site` with '/'.
function filesUnder(dir) {
  const out = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    if (entry.name.startsWith('.')) continue;
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) out.push(...filesUnder(full));
    else if (entry.isFile()) out.push(path.relative(site, full).split(path.sep).join('/'));
  }
  return out;
}

const files = {};
for (const name of filesUnder(site).filter((n) => n !== WORKER).sort()) {
  const bytes = readFileSync(path.join(site, name));
  files[name] = { bytes: bytes.length, sha256: createHash('sha256').update(bytes).digest('hex') };
}
const build = createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);
const template = readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), 'service_worker.js'), 'utf8');
writeFileSync(path.join(site, WORKER), `self.PLUMTODDLE_OFFLINE = ${JSON.stringify({ build, files })};\n${template}`);
