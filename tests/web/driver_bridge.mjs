#!/usr/bin/env node
// The automation driver of the page, spoken on standard input and output
// like `plumtoddle --headless --automation`, so that the project's bot and
// checks (tests/support/driver_connection) play the browser build as they
// play the desktop one:
//   driver_bridge.mjs [--headless] [--automation] [--seed N] [--lang CODE]
//                     [--data-dir DIR] [--assets DIR]
// Each line goes to window.plumtoddle.command in a headless Chromium and its
// answer comes back as one line. A screenshot is written in the page and
// copied to the path asked for. The page is the build in PLUMTODDLE_WEB_DIR
// (served on a free loopback port), or the one at PLUMTODDLE_WEB_URL.
// --data-dir and --assets are taken and left unused: the page keeps its
// settings in the browser's storage and its files in its data package.
import { writeFileSync } from 'node:fs';
import readline from 'node:readline';
import { serveFolder } from '../../app/web/serve.mjs';
import { command, launchBrowser, openGame } from './browser.mjs';

const args = process.argv.slice(2);
const query = new URLSearchParams({ automation: '1' });
for (let i = 0; i < args.length; ++i) {
  const a = args[i];
  if (a === '--headless' || a === '--automation') continue;
  if ((a === '--seed' || a === '--lang') && i + 1 < args.length) { query.set(a.slice(2), args[++i]); continue; }
  if ((a === '--data-dir' || a === '--assets') && i + 1 < args.length) { ++i; continue; }
  process.stderr.write(`driver_bridge: unknown flag ${a}\n`);
  process.exit(2);
}

let base = process.env.PLUMTODDLE_WEB_URL;
let server = null;
if (!base) {
  if (!process.env.PLUMTODDLE_WEB_DIR) {
    process.stderr.write('driver_bridge: set PLUMTODDLE_WEB_DIR (the built page) or PLUMTODDLE_WEB_URL\n');
    process.exit(2);
  }
  ({ server, url: base } = await serveFolder(process.env.PLUMTODDLE_WEB_DIR, 0));
}
const browser = await launchBrowser();
const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1 });
const page = await openGame(context, `${base}index.html?${query}`);
await page.evaluate(() => { try { Module.FS.mkdir('/shots'); } catch (e) { /* there */ } });

async function end(status) {
  await browser.close().catch(() => {});
  if (server) server.close();
  process.exit(status);
}

let shots = 0;
async function answer(line) {
  const shot = /^\s*screenshot\s+(.+?)\s*$/.exec(line);
  if (!shot) return command(page, line);
  // Written in the page's file system, then copied out.
  const inPage = `/shots/${++shots}.png`;
  const a = await command(page, `screenshot ${inPage}`);
  if (!a.ok) return a;
  const data = await page.evaluate((p) => { const b = window.plumtoddle.readFile(p); window.plumtoddle.removeFile(p); return b; }, inPage);
  try {
    writeFileSync(shot[1], Buffer.from(data, 'base64'));
  } catch (e) {
    return { ok: false, error: `cannot write ${shot[1]}: ${e.code || e.message}` };
  }
  a.path = shot[1];
  return a;
}

const lines = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
for await (const line of lines) {
  let a;
  try {
    a = await answer(line);
  } catch (e) {
    process.stderr.write(`driver_bridge: the page failed: ${e.message}\n`);
    await end(1);
  }
  process.stdout.write(JSON.stringify(a) + '\n');
  if (a.ok && /^\s*quit\s*$/.test(line)) break;
}
await end(0);
