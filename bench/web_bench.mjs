#!/usr/bin/env node
// The browser build's budgets, measured in headless Chromium on SwiftShader:
//   node bench/web_bench.mjs SITE SCREEN_GALLERY ASSETS
// (SITE: build-wasm/site from scripts/web --build --tests; SCREEN_GALLERY:
// build/tests/screen_gallery of the normal build). Prints the bytes over the
// wire (gzip, as the page's server sends them) of a first visit and of each
// language pack, the first frame after the page opens (median of 5 fresh
// browser contexts), for every screen (the bot plays from one screen to the
// next through the driver bridge) the frame times over 10 s of the game
// running for real with every frame drawn, the frames drawn per second the
// normal way (only when the picture can have changed, and only where) and
// the CPU of all of Chromium's processes meanwhile, the same with those
// frames drawn whole, the WebGL calls a frame (drawn whole, and the normal
// way), the animation frames it asked for, and the page's memory; first, the
// floor: a plain WebGL page presenting a one-pixel change 60 and 7.5 times a
// second.
// Set PLUMTODDLE_WEB_MEASURE_SECONDS for shorter frame-time runs.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveFolder } from '../app/web/serve.mjs';
import { launchBrowser, openGame } from '../tests/web/browser.mjs';
import { cpuSecondsOfChildren } from '../tests/web/chromium_processes.mjs';

const [site, gallery, assets] = process.argv.slice(2);
if (!site || !gallery || !assets) {
  console.error('usage: web_bench.mjs SITE SCREEN_GALLERY ASSETS');
  process.exit(2);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2);

const { server, url } = await serveFolder(site, 0);
// Bytes as the page's server sends them (gzip where it compresses).
async function sizes(file) {
  const res = await fetch(url + file, { headers: { 'Accept-Encoding': 'gzip' } });
  if (!res.ok) throw new Error(`${file}: the server answered ${res.status}`);
  const sent = Number(res.headers.get('content-length'));
  const body = Buffer.from(await res.arrayBuffer());  // fetch inflates it
  return { raw: body.length, wire: sent };
}
let wire = 0, raw = 0;
console.log('first visit          raw MB   wire MB');
// Every file of the site but the other languages' packs: the page, the
// program, the game's packs, the icons and the service worker.
function siteFiles(dir, prefix = '') {
  return readdirSync(path.join(dir, prefix), { withFileTypes: true }).flatMap((e) => {
    const name = prefix ? `${prefix}/${e.name}` : e.name;
    if (e.isDirectory()) return name === 'lang' ? [] : siteFiles(dir, name);
    return [name];
  }).sort();
}
for (const f of siteFiles(site)) {
  const s = await sizes(f);
  wire += s.wire;
  raw += s.raw;
  console.log(`${f.padEnd(26)} ${mb(s.raw).padStart(8)} ${mb(s.wire).padStart(9)}`);
}
console.log(`all                ${mb(raw).padStart(8)} ${mb(wire).padStart(9)}   (budget 12 MB over the wire)`);
// Each other language's pack, fetched only when the game speaks it.
const packs = existsSync(path.join(site, 'lang'))
  ? readdirSync(path.join(site, 'lang')).filter((f) => f.endsWith('.pack')).sort() : [];
let largest = { name: 'none', wire: 0 };
console.log('language pack        raw MB   wire MB');
for (const f of packs) {
  const s = await sizes(`lang/${f}`);
  if (s.wire > largest.wire) largest = { name: f, wire: s.wire };
  console.log(`${('lang/' + f).padEnd(18)} ${mb(s.raw).padStart(8)} ${mb(s.wire).padStart(9)}`);
}
console.log(`first visit + the largest pack (${largest.name}): ${mb(wire + largest.wire)} MB over the wire`);

const browser = await launchBrowser();
const firsts = [];
for (let i = 0; i < 5; ++i) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await openGame(context, `${url}index.html`, { log: false });
  firsts.push(await page.evaluate(() => window.plumtoddle.firstFrameMs));
  await context.close();
}
await browser.close();
server.close();
console.log(`first frame after the page opens: median ${median(firsts).toFixed(0)} ms of ` +
            `${firsts.map((x) => x.toFixed(0)).join(', ')} (budget 3000 ms)`);

// The floor: a plain WebGL page of the same canvas and context (opaque, no
// depth, no antialiasing, the drawing buffer preserved) whose loop runs on
// every animation frame and changes one pixel in every `every`-th, over
// 10 s: what presenting costs in this browser whatever is drawn.
async function plainPage(every) {
  const b = await launchBrowser();
  const page = await (await b.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1 })).newPage();
  await page.setContent('<body style="margin:0;background:#000"><canvas id="c" width="1024" height="768"></canvas></body>');
  await page.evaluate((every) => {
    const gl = document.getElementById('c').getContext('webgl', {
      alpha: false, depth: false, stencil: false, antialias: false, preserveDrawingBuffer: true });
    gl.enable(gl.SCISSOR_TEST);
    let n = 0;
    const frame = () => {
      if (n % every === 0) {
        gl.scissor(n % 512, 300, 1, 1);
        gl.clearColor((n % 256) / 255, 0, 0, 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
      }
      ++n;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }, every);
  await page.waitForTimeout(1000);
  const before = cpuSecondsOfChildren(process.pid).all, start = performance.now();
  await page.waitForTimeout(10000);
  const cpu = 100 * (cpuSecondsOfChildren(process.pid).all - before) / ((performance.now() - start) / 1000);
  await b.close();
  return cpu;
}
for (const every of [1, 8]) {
  console.log(`plain WebGL page, 1024 x 768, ${(60 / every).toFixed(1)} presents/s of one pixel changed: ` +
              `CPU ${(await plainPage(every)).toFixed(1)}% of a core`);
}

const dir = mkdtempSync(path.join(tmpdir(), 'plumtoddle-web-bench-'));
const out = path.join(dir, 'measure.jsonl');
execFileSync(gallery, [path.join(here, '../tests/web/driver_bridge.mjs'), assets, path.join(dir, 'shots')], {
  env: { ...process.env, PLUMTODDLE_WEB_DIR: site, PLUMTODDLE_WEB_MEASURE: out },
  stdio: ['ignore', 'ignore', 'ignore'],
});
console.log('screen (shot)                       every frame drawn: fps   median ms   p95 ms' +
            '   normal: frames drawn/s  CPU % (GPU process)  animation frames/s   whole frames: drawn/s  CPU %' +
            '   WebGL calls a frame: whole  drawn');
let worstP95 = 0, worstFps = Infinity;
for (const line of readFileSync(out, 'utf8').trim().split('\n').map((l) => JSON.parse(l))) {
  if (line.memory) {
    const m = line.memory;
    const kinds = Object.entries(m.chromiumPssBytes).map(([k, v]) => `${k} ${mb(v)}`).join(', ');
    const all = Object.values(m.chromiumPssBytes).reduce((a, b) => a + b, 0);
    console.log(`memory: WebAssembly heap ${mb(m.wasmBytes)} MB, JavaScript heap ${mb(m.jsHeapBytes)} MB; ` +
                `Chromium's processes (PSS, MB): ${kinds}; all ${mb(all)} MB (budget 256 MB: the page)`);
    continue;
  }
  worstP95 = Math.max(worstP95, line.p95Ms);
  worstFps = Math.min(worstFps, line.fps);
  console.log(`${(line.scene + ' (' + line.shot + ')').padEnd(56)} ${line.fps.toFixed(1).padStart(5)} ` +
              `${line.medianMs.toFixed(2).padStart(10)} ${line.p95Ms.toFixed(2).padStart(8)} ` +
              `${line.drawnPerSecond.toFixed(1).padStart(10)} ${line.cpuPercent.toFixed(1).padStart(14)} ` +
              `(${(line.cpuByKind['gpu-process'] || 0).toFixed(1)}) ${line.animationFramesPerSecond.toFixed(1).padStart(12)} ` +
              `${line.wholeDrawnPerSecond.toFixed(1).padStart(14)} ${line.wholeCpuPercent.toFixed(1).padStart(10)} ` +
              `${line.glCallsPerWholeFrame.toFixed(0).padStart(16)} ${line.glCallsPerDrawnFrame.toFixed(0).padStart(6)}`);
}
console.log(`worst, every frame drawn: ${worstFps.toFixed(1)} fps, p95 ${worstP95.toFixed(2)} ms ` +
            '(goal 60 fps: median ~16.7 ms)');
rmSync(dir, { recursive: true, force: true });
