// Headless Chromium for the browser tests and benchmarks: the system's
// Chromium (on PATH, or PLUMTODDLE_CHROMIUM) driven by playwright-core, with
// WebGL on SwiftShader and none of Chromium's own network traffic.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { serveFolder } from '../../app/web/serve.mjs';

export function findChromium() {
  if (process.env.PLUMTODDLE_CHROMIUM) return process.env.PLUMTODDLE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      const p = execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      if (p && existsSync(p)) return p;
    } catch { /* not this one */ }
  }
  return null;
}

export async function launchBrowser() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (Debian: apt-get install chromium)');
  return chromium.launch({
    executablePath,
    headless: true,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--disable-renderer-backgrounding',
           '--disable-background-timer-throttling'],
  });
}

// Opens the page at `url` in `context` and waits until the game has started.
export async function openGame(context, url, { log = true } = {}) {
  const page = await context.newPage();
  if (log) page.on('console', (m) => process.stderr.write(`[page] ${m.text()}\n`));
  page.on('pageerror', (e) => process.stderr.write(`[page error] ${e.message}\n`));
  await page.goto(url);
  await page.waitForFunction(() => window.plumtoddle && window.plumtoddle.firstFrameMs !== undefined,
                             null, { timeout: 60000 });
  return page;
}

export async function command(page, line) {
  return JSON.parse(await page.evaluate((l) => window.plumtoddle.command(l), line));
}

// For a node:test file: serves the built page (PLUMTODDLE_WEB_DIR) and
// starts Chromium before its tests, stops both after them. The returned
// object's `base` (the page's address) and `browser` are set once started.
export function servedPage({ before, after }) {
  const served = { base: null, browser: null, server: null };
  before(async () => {
    ({ server: served.server, url: served.base } = await serveFolder(process.env.PLUMTODDLE_WEB_DIR, 0));
    served.browser = await launchBrowser();
  });
  after(async () => {
    await served.browser?.close();
    served.server?.close();
  });
  return served;
}
