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
// With PLUMTODDLE_WEB_PAGE_SHOTS=1 a screenshot is of the whole browser
// window instead (the page as a person sees it: picture, bands), at the
// window size of PLUMTODDLE_WEB_WINDOW (WxH, 1024x768 by default).
// With PLUMTODDLE_WEB_MEASURE=FILE (the benchmark), every screenshot is
// followed by 10 s runs of the game on the page's real clock: the frames
// drawn per second the normal way (only where the picture changed) and the
// CPU all of Chromium's processes took meanwhile, the same with every frame
// drawn whole, then the frame times with every frame drawn and the WebGL
// calls a frame (drawn whole, and the normal way), appended to FILE as a
// JSON line; the page's memory is appended at the end.
// PLUMTODDLE_WEB_MEASURE_SHOTS=a.png,b.png measures only those screens.
// With PLUMTODDLE_WEB_TRACE_FILES=1 every address the page fetches and every
// asset file the game reads while it runs (sounds, fonts) is written to
// standard error ("[request] /lang/fr.pack", "[read] /assets/fr/Count_3.mp3");
// with PLUMTODDLE_WEB_NO_LANGUAGE_PACKS=1 the server answers 404 for lang/;
// with PLUMTODDLE_WEB_HOLD_LANGUAGE_PACKS=PATH a pack is sent only once
// PATH exists (a slow network, released by the test).
// With PLUMTODDLE_WEB_PHONE=WxH the page runs in a phone's browser (touch,
// mobile viewport, three pixels a CSS pixel) of that size. With
// PLUMTODDLE_WEB_SECOND_VISIT_OFFLINE=1 the page is opened once, until its
// offline copy is kept, then the network is cut and the server stopped, and
// the game is played from a second visit.
// With PLUMTODDLE_WEB_CHILD=SECONDS (the benchmark) a child plays for real:
// the page runs on its own clock (no ?automation), `step` and `wait` pass
// that much real time, and each tap or drag is a real touch made SECONDS
// after the answer before it; PLUMTODDLE_WEB_NETWORK=slow4g|fast3g slows the
// page's network as a phone's (the DevTools presets), and the command
// `waits` answers how long each wait for files lasted (ms).
// One more command than the desktop driver's: `touches JSON` sends real
// touches of several fingers through the browser, a list of steps
// [{"type": "touchStart" | "touchMove" | "touchEnd", "points": [[x, y, id], ...]}]
// in scene coordinates (design units, y up), each followed by one frame.
import { appendFileSync, existsSync, writeFileSync } from 'node:fs';
import readline from 'node:readline';
import { serveFolder } from '../../app/web/serve.mjs';
import { command, launchBrowser, openGame } from './browser.mjs';
import { cpuSecondsOfChildren, pssOfChildren } from './chromium_processes.mjs';

const args = process.argv.slice(2);
const child = process.env.PLUMTODDLE_WEB_CHILD ? Number(process.env.PLUMTODDLE_WEB_CHILD) : null;
const query = new URLSearchParams(child === null ? { automation: '1' } : {});
// The DevTools presets: round trip in ms, throughput in bytes a second.
const NETWORKS = {
  slow4g: { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 },
  fast3g: { latency: 562.5, downloadThroughput: 1.44e6 / 8, uploadThroughput: 675e3 / 8 },
};
for (let i = 0; i < args.length; ++i) {
  const a = args[i];
  if (a === '--headless' || a === '--automation') continue;
  if ((a === '--seed' || a === '--lang') && i + 1 < args.length) { query.set(a.slice(2), args[++i]); continue; }
  if ((a === '--data-dir' || a === '--assets') && i + 1 < args.length) { ++i; continue; }
  process.stderr.write(`driver_bridge: unknown flag ${a}\n`);
  process.exit(2);
}

// PLUMTODDLE_WEB_KEPT_FRAME=1: the page keeps its frames in a frame of its
// own, copied to the canvas, instead of a preserved canvas.
if (process.env.PLUMTODDLE_WEB_KEPT_FRAME) query.set('keptframe', '1');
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
const phone = process.env.PLUMTODDLE_WEB_PHONE;
const [winW, winH] = (phone || process.env.PLUMTODDLE_WEB_WINDOW || '1024x768').split('x').map(Number);
const context = await browser.newContext({
  viewport: { width: winW || 1024, height: winH || 768 },
  ...(phone ? { deviceScaleFactor: 3, isMobile: true, hasTouch: true } : { deviceScaleFactor: 1 }),
});
if (process.env.PLUMTODDLE_WEB_TRACE_FILES) {
  context.on('request', (r) => process.stderr.write(`[request] ${new URL(r.url()).pathname}\n`));
}
if (process.env.PLUMTODDLE_WEB_NO_LANGUAGE_PACKS) {
  await context.route('**/lang/**', (route) => route.fulfill({ status: 404, body: 'not found\n' }));
}
const hold = process.env.PLUMTODDLE_WEB_HOLD_LANGUAGE_PACKS;
if (hold) {
  await context.route('**/lang/**', async (route) => {
    while (!existsSync(hold)) await new Promise((r) => setTimeout(r, 100));
    await route.continue();
  });
}
if (process.env.PLUMTODDLE_WEB_NETWORK) {
  const network = NETWORKS[process.env.PLUMTODDLE_WEB_NETWORK];
  if (!network) {
    process.stderr.write(`driver_bridge: no network ${process.env.PLUMTODDLE_WEB_NETWORK} (slow4g, fast3g)\n`);
    process.exit(2);
  }
  // Every page of the context, from its first request.
  context.on('page', async (p) => {
    const session = await context.newCDPSession(p);
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', { offline: false, ...network });
  });
}
// The benchmark counts the page's WebGL calls: every method of the WebGL
// context wrapped to count while window.plumtoddleCountGl is set (a check
// of a flag otherwise).
if (process.env.PLUMTODDLE_WEB_MEASURE) {
  await context.addInitScript(() => {
    window.plumtoddleGlCalls = 0;
    window.plumtoddleCountGl = false;
    // And the animation frames the page asks for.
    window.plumtoddleAnimationFrames = 0;
    const askFrame = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => { ++window.plumtoddleAnimationFrames; return askFrame(f); };
    const proto = WebGLRenderingContext.prototype;
    for (const name of Object.getOwnPropertyNames(proto)) {
      const d = Object.getOwnPropertyDescriptor(proto, name);
      if (typeof d.value !== 'function' || name === 'constructor') continue;
      const f = d.value;
      proto[name] = function (...a) {
        if (window.plumtoddleCountGl) ++window.plumtoddleGlCalls;
        return f.apply(this, a);
      };
    }
  });
}
let page = await openGame(context, `${base}index.html?${query}`);
if (process.env.PLUMTODDLE_WEB_SECOND_VISIT_OFFLINE) {
  await page.waitForFunction(() => window.plumtoddle.offline() !== 'installing', null, { timeout: 120000 });
  const kept = await page.evaluate(() => window.plumtoddle.offline());
  if (kept !== 'ready') {
    process.stderr.write(`driver_bridge: the page kept no offline copy (${kept})\n`);
    process.exit(1);
  }
  await page.close();
  await context.setOffline(true);
  if (server) {
    server.closeAllConnections();
    server.close();
    server = null;
  }
  page = await openGame(context, `${base}index.html?${query}`);
  if (!(await page.evaluate(() => !!navigator.serviceWorker.controller))) {
    process.stderr.write('driver_bridge: the second visit is not served by the offline copy\n');
    process.exit(1);
  }
}
if (process.env.PLUMTODDLE_WEB_TRACE_FILES) {
  await page.exposeFunction('plumtoddleTraceRead', (p) => process.stderr.write(`[read] ${p}\n`));
  await page.evaluate(() => {
    const read = Module.FS.readFile;
    Module.FS.readFile = function (p, ...rest) {
      if (String(p).startsWith('/assets/')) window.plumtoddleTraceRead(String(p));
      return read.call(this, p, ...rest);
    };
  });
}
await page.evaluate(() => { try { Module.FS.mkdir('/shots'); } catch (e) { /* there */ } });
// A child's last move (PLUMTODDLE_WEB_CHILD); the title has just been shown.
let answeredAt = Date.now();

async function end(status) {
  await browser.close().catch(() => {});
  if (server) server.close();
  process.exit(status);
}

// Real touches of several fingers (see `touches` above).
let cdp = null;
async function touches(json) {
  let steps;
  try {
    steps = JSON.parse(json);
    if (!Array.isArray(steps)) throw new Error('not a list');
  } catch (e) {
    return { ok: false, error: `touches: ${e.message}` };
  }
  cdp = cdp || await context.newCDPSession(page);
  const box = await page.evaluate(() => { const r = window.plumtoddle.playArea(); return [r.left, r.top, r.width, r.height]; });
  const css = ([x, y, id]) => ({ x: box[0] + x / 1024 * box[2], y: box[1] + (1 - y / 768) * box[3], id });
  let time = 0;
  for (const step of steps) {
    await cdp.send('Input.dispatchTouchEvent', { type: step.type, touchPoints: (step.points || []).map(css) });
    time = (await command(page, 'step 1')).time;
  }
  return { ok: true, time };
}

// A child's moves in real time (PLUMTODDLE_WEB_CHILD): the game's time
// passes by itself; a touch waits for the child's thinking time.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function childMove(line) {
  const words = line.trim().split(/\s+/);
  const num = words.slice(1).map(Number);
  const at = async ([x, y]) => {
    const r = await page.evaluate(() => { const b = window.plumtoddle.playArea(); return [b.left, b.top, b.width, b.height]; });
    return [r[0] + x / 1024 * r[2], r[1] + (1 - y / 768) * r[3]];
  };
  const think = async () => sleep(Math.max(0, answeredAt + child * 1000 - Date.now()));
  switch (words[0]) {
    case 'step': await sleep(num[0] / 60 * 1000); break;
    case 'wait': await sleep(num[0] * 1000); break;
    case 'tap': {
      await think();
      const [x, y] = await at(num);
      await page.touchscreen.tap(x, y);
      break;
    }
    case 'drag': {
      await think();
      cdp = cdp || await context.newCDPSession(page);
      const [x1, y1] = await at(num.slice(0, 2)), [x2, y2] = await at(num.slice(2, 4));
      const frames = Math.max(1, Math.round(num[4] * 60));
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: x1, y: y1, id: 1 }] });
      for (let i = 1; i <= frames; ++i) {
        await sleep(1000 / 60);
        const t = i / frames;
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: x1 + (x2 - x1) * t, y: y1 + (y2 - y1) * t, id: 1 }] });
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      break;
    }
    default: return null;  // not a move: the page answers it
  }
  const a = await command(page, 'scene');
  answeredAt = Date.now();
  return { ok: true, time: a.time };
}

let shots = 0;
async function answer(line) {
  const many = /^\s*touches\s+(.+)$/.exec(line);
  if (many) return touches(many[1]);
  if (child !== null) {
    if (/^\s*waits\s*$/.test(line)) return { ok: true, waits: (await page.evaluate(() => window.plumtoddle.downloads())).waits };
    const moved = await childMove(line);
    if (moved) return moved;
  }
  const shot = /^\s*screenshot\s+(.+?)\s*$/.exec(line);
  if (!shot) return command(page, line);
  if (process.env.PLUMTODDLE_WEB_PAGE_SHOTS) {
    await page.waitForTimeout(250);  // a driven page draws a few times a second
    try {
      await page.screenshot({ path: shot[1] });
    } catch (e) {
      return { ok: false, error: `cannot write ${shot[1]}: ${e.message}` };
    }
    return { ok: true, path: shot[1], width: winW, height: winH };
  }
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
  const measured = process.env.PLUMTODDLE_WEB_MEASURE_SHOTS;
  if (process.env.PLUMTODDLE_WEB_MEASURE && (!measured || measured.split(',').includes(shot[1].split('/').pop())))
    await measureFrames(shot[1]);
  return a;
}

// Frame times of the game running for real on this screen, with every
// frame drawn (the worst case), and how many frames a second the page draws
// the normal way (only when the picture can have changed).
async function measureFrames(name) {
  const seconds = Number(process.env.PLUMTODDLE_WEB_MEASURE_SECONDS || 10);
  const run = (everyFrame, inParts = true, ms = seconds * 1000, countGl = false) => page.evaluate(([ms, every, parts, countGl]) => new Promise((done) => {
    window.plumtoddleGlCalls = 0;
    window.plumtoddleCountGl = countGl;
    const framesAskedBefore = window.plumtoddleAnimationFrames;
    Module._plumtoddle_set_draw_every_frame(every);
    Module._plumtoddle_set_draw_in_parts(parts);
    Module._plumtoddle_set_driven(0);
    const drawnBefore = Module._plumtoddle_frames_drawn();
    const times = [];
    const start = performance.now();
    const finish = (end) => {
      Module._plumtoddle_set_driven(1);
      Module._plumtoddle_set_draw_every_frame(0);
      Module._plumtoddle_set_draw_in_parts(1);
      window.plumtoddleCountGl = false;
      done({ intervals: times.slice(1).map((x, i) => x - times[i]), glCalls: window.plumtoddleGlCalls,
             framesAsked: window.plumtoddleAnimationFrames - framesAskedBefore,
             drawn: Module._plumtoddle_frames_drawn() - drawnBefore, ms: end - start });
    };
    // Frame times need an animation frame of their own; the normal way is
    // timed without one, so that the page wakes only as the game asks.
    if (!every) {
      setTimeout(() => finish(performance.now()), ms);
      return;
    }
    const frame = (t) => {
      times.push(t);
      if (t - start < ms) { requestAnimationFrame(frame); return; }
      finish(t);
    };
    requestAnimationFrame(frame);
  }), [ms, everyFrame ? 1 : 0, inParts ? 1 : 0, countGl]);
  // The share of one core all of Chromium's processes take during `running`.
  const cpu = async (running) => {
    const before = cpuSecondsOfChildren(process.pid), start = performance.now();
    const result = await running;
    const after = cpuSecondsOfChildren(process.pid), seconds = (performance.now() - start) / 1000;
    result.cpuPercent = 100 * (after.all - before.all) / seconds;
    result.cpuByKind = Object.fromEntries(Object.keys(after).filter((k) => k !== 'all')
      .map((k) => [k, Math.round(1000 * (after[k] - (before[k] || 0)) / seconds) / 10]));
    return result;
  };
  // The screen shot; the game may move on to the next one while it runs.
  const scene = (await command(page, 'scene')).scene;
  const normal = await cpu(run(false));
  const whole = await cpu(run(false, false));
  const { intervals } = await run(true);
  // WebGL calls a frame: over 2 s of every frame drawn whole, and of the normal way.
  const counted = await run(true, false, 2000, true);
  const countedParts = await run(false, true, 2000, true);
  const sorted = [...intervals].sort((x, y) => x - y);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  appendFileSync(process.env.PLUMTODDLE_WEB_MEASURE, JSON.stringify({
    shot: name.split('/').pop(), scene, frames: intervals.length,
    fps: intervals.length / seconds, medianMs: at(0.5), p95Ms: at(0.95),
    drawnPerSecond: normal.drawn / (normal.ms / 1000), cpuPercent: normal.cpuPercent, cpuByKind: normal.cpuByKind,
    animationFramesPerSecond: normal.framesAsked / (normal.ms / 1000),
    wholeDrawnPerSecond: whole.drawn / (whole.ms / 1000), wholeCpuPercent: whole.cpuPercent,
    glCallsPerWholeFrame: counted.glCalls / Math.max(1, counted.drawn),
    glCallsPerDrawnFrame: countedParts.drawn ? countedParts.glCalls / countedParts.drawn : 0,
  }) + '\n');
}

// The page's memory: the WebAssembly heap, the JavaScript heap, and the
// proportional share (PSS: shared pages split between their users) of every
// Chromium process this bridge started, by kind (browser, renderer, gpu...).
async function measureMemory() {
  const heaps = await page.evaluate(() => ({ wasm: Module.HEAP8.length,
                                             js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
  appendFileSync(process.env.PLUMTODDLE_WEB_MEASURE, JSON.stringify({
    memory: { wasmBytes: heaps.wasm, jsHeapBytes: heaps.js, chromiumPssBytes: pssOfChildren(process.pid) },
  }) + '\n');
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
if (process.env.PLUMTODDLE_WEB_MEASURE) await measureMemory();
await end(0);
