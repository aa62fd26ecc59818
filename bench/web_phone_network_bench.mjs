#!/usr/bin/env node
// The page's first frame on a phone network:
//   node bench/web_phone_network_bench.mjs SITE [RUNS] [LANG]
// (SITE: build-wasm/site of scripts/web --build). Each run is a new
// Chromium with an empty profile, its network and CPU slowed through the
// DevTools protocol, on a phone-sized landscape screen. Prints, for slow 4G
// and fast 3G at CPU x1 and x4, the median of RUNS (5) runs of the first
// frame (ms after the page was asked for) and of the bytes received before
// it (over the wire: headers and gzip bodies), and for each network the
// bytes the server sent for the whole first visit, once the background
// downloads have ended and the offline copy is made. LANG (two letters)
// starts the game in that language (?lang=), as a browser set to it would.
// Budgets: first frame <= 4000 ms on slow 4G, <= 6000 ms on fast 3G;
// <= 600 KB before it; a whole first visit <= 6 MB.
import { serveFolder } from '../app/web/serve.mjs';
import { launchBrowser } from '../tests/web/browser.mjs';

const [site, runsArg, lang] = process.argv.slice(2);
const runs = Number(runsArg || 5);
if (!site || !Number.isInteger(runs) || runs < 1 || (lang !== undefined && !/^[a-z]{2}$/.test(lang))) {
  console.error('usage: web_phone_network_bench.mjs SITE [RUNS] [LANG]');
  process.exit(2);
}
// The DevTools presets: throughput in bytes a second, round trip in ms.
const NETWORKS = [
  { name: 'slow 4G', latency: 150, download: 1.6e6 / 8, upload: 750e3 / 8, budgetMs: 4000 },
  { name: 'fast 3G', latency: 562.5, download: 1.44e6 / 8, upload: 675e3 / 8, budgetMs: 6000 },
];
const CPU = [1, 4];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The server counts what it sends: the whole visit's bytes, the service
// worker's own requests included (the page's throttling does not see them).
let sent = 0;
const { server, url } = await serveFolder(site, 0, '127.0.0.1', { onAnswer: (p, status, bytes) => { sent += bytes; } });

// One visit: first frame, bytes before it, and (with `whole`) the bytes of
// the visit once nothing more is downloading.
async function visit(network, cpu, whole) {
  const browser = await launchBrowser();
  try {
    const context = await browser.newContext({
      viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
      ...(lang ? { locale: lang } : {}),
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: network.latency, downloadThroughput: network.download,
      uploadThroughput: network.upload,
    });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    sent = 0;
    await page.goto(`${url}index.html${lang ? `?lang=${lang}` : ''}`, { waitUntil: 'commit', timeout: 120000 });
    await page.waitForFunction(() => window.plumtoddle && window.plumtoddle.firstFrameMs !== undefined,
                               null, { timeout: 120000, polling: 50 });
    const firstFrameMs = await page.evaluate(() => window.plumtoddle.firstFrameMs);
    // The bytes before the first frame: the page's own resource timing
    // of every response finished by then, and the document.
    const before = await page.evaluate((t) => {
      const nav = performance.getEntriesByType('navigation')[0];
      let bytes = nav ? nav.transferSize : 0;
      for (const r of performance.getEntriesByType('resource')) if (r.responseEnd <= t) bytes += r.transferSize;
      return bytes;
    }, firstFrameMs);
    let total = null;
    if (whole) {
      // Waits until the page has kept its offline copy (or failed to: it
      // registers its worker once every pack is in) and the server has sent
      // nothing more for 5 s.
      let last = -1;
      for (;;) {
        await page.waitForTimeout(5000);
        const offline = await page.evaluate(() => window.plumtoddle.offline());
        if (sent === last && (offline === 'ready' || offline === 'failed')) break;
        last = sent;
      }
      total = { bytes: sent, offline: await page.evaluate(() => window.plumtoddle.offline()) };
    }
    return { firstFrameMs, before, total };
  } finally {
    await browser.close();
  }
}

console.log('network   CPU   first frame ms (median of ' + runs + ')   KB before it   budget');
const totals = [];
for (const network of NETWORKS) {
  for (const cpu of CPU) {
    const frames = [], befores = [];
    for (let i = 0; i < runs; ++i) {
      const r = await visit(network, cpu, cpu === 1 && i === 0);
      frames.push(r.firstFrameMs);
      befores.push(r.before);
      if (r.total !== null) totals.push({ network: network.name, ...r.total });
    }
    console.log(`${network.name.padEnd(9)} x${cpu}   ${median(frames).toFixed(0).padStart(8)} ` +
                `(${frames.map((x) => x.toFixed(0)).join(', ')})`.padEnd(34) +
                `${(median(befores) / 1000).toFixed(0).padStart(8)}     <= ${network.budgetMs} ms, <= 600 KB`);
  }
}
for (const t of totals) {
  console.log(`whole first visit on ${t.network}: ${(t.bytes / 1e6).toFixed(2)} MB sent by the server ` +
              `(budget 6 MB); the offline copy: ${t.offline}`);
}
server.close();
