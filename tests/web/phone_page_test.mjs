// The page in a phone's or tablet's browser (node's test runner; touch,
// mobile viewport and pixel density as a phone has them): the web app
// manifest and the page's phone settings, served from a folder of a host;
// the offline copy (the service worker controls the page, a new build is
// taken whole at the next launch, a failed one never replaces the working
// copy); held upright the game pauses behind the turning picture and goes on
// when turned back; the screen kept awake while the game plays; every title
// button takes a touch 48 CSS px wide on the smallest landscape phone.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveFolder } from '../../app/web/serve.mjs';
import { command, launchBrowser, openGame } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.PLUMTODDLE_WEB_DIR;
const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let browser, root, server, base;
// Each test that changes the site works on its own copy, in its own folder
// of the host: /<name>/ (the page is made to work from any folder).
function publish(name) {
  cpSync(site, path.join(root, name), { recursive: true });
  return `${base}${name}/`;
}
// A new build of the copy `name`: its page.js changed, the offline list made again.
function rebuild(name, marker) {
  appendFileSync(path.join(root, name, 'page.js'), `\nwindow.plumtoddleBuildMarker = ${JSON.stringify(marker)};\n`);
  execFileSync(process.execPath, [path.join(here, '../../app/web/make_offline_list.mjs'), path.join(root, name)]);
}

before(async () => {
  root = mkdtempSync(path.join(tmpdir(), 'plumtoddle-phone-'));
  ({ server, url: base } = await serveFolder(root, 0));
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
  rmSync(root, { recursive: true, force: true });
});

const offlineSettled = (page) =>
  page.waitForFunction(() => ['ready', 'failed'].includes(window.plumtoddle.offline()), null, { timeout: 120000 });
// Looks for a newer build now and waits until it has installed or failed;
// true when one waits to be taken.
const updateSettled = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update();
  for (let i = 0; i < 1200 && registration.installing; ++i) await new Promise((r) => setTimeout(r, 100));
  return !!registration.waiting;
});

test('the manifest describes an installable landscape game, served from a folder without its slash', async () => {
  const at = publish('manifest');
  const moved = await fetch(at.slice(0, -1) + '?automation=1', { redirect: 'manual' });
  assert.equal(moved.status, 301);
  assert.equal(moved.headers.get('location'), '/manifest/?automation=1');

  const m = await (await fetch(`${at}manifest.webmanifest`)).json();
  assert.equal(m.name, 'Plumtoddle');
  assert.ok(m.short_name && m.short_name.length <= 12);
  assert.equal(m.display, 'fullscreen');
  assert.equal(m.orientation, 'landscape');
  // Relative, so that any folder of a host works.
  assert.equal(m.start_url, './');
  assert.equal(m.scope, './');
  assert.equal(m.background_color, '#bee6ff');  // the game's sky
  assert.equal(m.theme_color, '#9fd695');       // and its grass
  const sizes = [];
  for (const icon of m.icons) {
    const png = Buffer.from(await (await fetch(new URL(icon.src, at))).arrayBuffer());
    assert.equal(png.readUInt32BE(0), 0x89504e47, icon.src);
    const [w, h] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    assert.equal(`${w}x${h}`, icon.sizes, icon.src);
    sizes.push(`${icon.sizes} ${icon.purpose}`);
  }
  assert.deepEqual(sizes.sort(), ['192x192 any', '512x512 any', '512x512 maskable']);

  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  // Every layout shift the page makes, from its first paint.
  await page.addInitScript(() => {
    window.shifts = 0;
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) if (!e.hadRecentInput) window.shifts += e.value;
    }).observe({ type: 'layout-shift', buffered: true });
  });
  await page.goto(at.slice(0, -1));  // the folder without its slash
  await page.waitForFunction(() => window.plumtoddle && window.plumtoddle.firstFrameMs !== undefined, null,
                             { timeout: 60000 });
  const head = await page.evaluate(() => ({
    manifest: document.querySelector('link[rel=manifest]')?.href,
    description: document.querySelector('meta[name=description]')?.content,
    viewport: document.querySelector('meta[name=viewport]')?.content,
    shifts: window.shifts,
    url: location.href,
  }));
  assert.equal(head.url, at);
  assert.equal(head.manifest, `${at}manifest.webmanifest`);
  assert.ok(head.description && head.description.length > 50, head.description);
  assert.match(head.viewport, /viewport-fit=cover/);
  assert.equal(head.shifts, 0);
  await context.close();
});

test("the first frame needs only the title's pack and its title picture, in the browser's language or the address's", async () => {
  const at = publish('first-frame');
  for (const query of ['', '?lang=fr', '?lang=ja']) {
    const lang = query ? query.slice(-2) : 'en';
    const label = query || 'no language asked';
    // The title's pack, its title picture's, and the riders' pictures (the
    // title's rider moves from its first frame on, so its pack is asked for
    // at once) are served; every later pack is held until the first frame
    // has been drawn. Had the first frame needed a file of one, it would
    // never come.
    const allowed = ['title', `title-${lang}`, 'character-1', 'character-2', 'character-3'];
    const context = await browser.newContext(PHONE);
    const held = [];
    await context.route(/\/packs\/[^/?]+\.pack(\?.*)?$/, (route) => {
      const name = new URL(route.request().url()).pathname.split('/').pop().replace(/\.pack$/, '');
      if (allowed.includes(name)) return route.continue();
      held.push(name);  // never answered: the request waits until the context closes
    });
    const page = await context.newPage();
    await page.goto(at + query);
    const drawn = await page
        .waitForFunction(() => window.plumtoddle && window.plumtoddle.firstFrameMs !== undefined, null,
                         { timeout: 60000 })
        .then(() => true, () => false);
    assert.ok(drawn, `${label}: the first frame waited for a later pack (held: ${held.join(', ') || 'none'})`);
    const state = await page.evaluate(() => window.plumtoddleDownloads.state());
    assert.equal(state.packs[`title-${lang}`], 'ready', `${label}: ${JSON.stringify(state.packs)}`);
    await context.close();
  }
});

test('a new build is taken whole at the next launch; a broken one never replaces the working copy', async () => {
  const at = publish('builds');
  const context = await browser.newContext(PHONE);
  const launch = async () => {
    const page = await openGame(context, at, { log: false });
    await offlineSettled(page);
    return page;
  };
  const look = (page) => page.evaluate(async () => ({
    marker: window.plumtoddleBuildMarker || null,
    controlled: !!navigator.serviceWorker.controller,
    caches: (await caches.keys()).filter((k) => k.startsWith('plumtoddle-')),
    scene: JSON.parse(window.plumtoddle.command('scene')).scene,
  }));

  let page = await launch();
  assert.equal(await page.evaluate(() => window.plumtoddle.offline()), 'ready');
  await page.reload();
  await page.waitForFunction(() => window.plumtoddle?.firstFrameMs !== undefined, null, { timeout: 60000 });
  const first = await look(page);
  assert.ok(first.controlled, 'the service worker serves the second visit');
  assert.equal(first.caches.length, 1);
  await page.close();

  // A build with a pack that does not match its list (cut short on the way).
  rebuild('builds', 'broken');
  const pack = path.join(root, 'builds', 'packs', 'rest.pack');
  const bytes = readFileSync(pack);
  cpSync(pack, `${pack}.whole`);
  execFileSync('truncate', ['-s', String(bytes.length - 100), pack]);
  page = await launch();
  assert.equal(await updateSettled(page), false, 'the broken build is not installed');
  await page.close();
  page = await launch();
  const kept = await look(page);
  assert.equal(kept.marker, null, 'still the working build');
  assert.deepEqual(kept.caches, first.caches);
  assert.equal(kept.scene, 'Main_Screen');
  await page.close();

  // A good build: installed beside the working copy at one launch, taken at the next.
  cpSync(`${pack}.whole`, pack);
  rmSync(`${pack}.whole`);
  rebuild('builds', 'new');
  page = await launch();
  assert.equal(await updateSettled(page), true, 'the new build waits for the next launch');
  assert.equal((await look(page)).marker, null, 'a running page never changes build');
  await page.close();
  page = await launch();
  const taken = await look(page);
  assert.equal(taken.marker, 'new');
  assert.equal(taken.caches.length, 1, 'nothing of the old build stays');
  assert.notDeepEqual(taken.caches, first.caches);
  assert.equal(taken.scene, 'Main_Screen');
  await context.close();
});

test('held upright the game pauses behind the turning picture, and goes on when turned back', async () => {
  const context = await browser.newContext(PHONE);
  const page = await openGame(context, publish('upright'), { log: false });
  const time = async () => (await command(page, 'scene')).time;
  const turnShown = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  const t0 = await time();
  await page.waitForTimeout(500);
  assert.ok(await time() > t0, 'the game runs in landscape');
  assert.equal(await turnShown(), false);

  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(300);
  assert.equal(await turnShown(), true);
  const text = await page.evaluate(() => document.getElementById('turn').innerText.trim());
  assert.equal(text, '', 'a picture, no words');
  const held = await time();
  await page.waitForTimeout(800);
  assert.equal(await time(), held, 'paused while upright');
  const events = (await command(page, 'events')).events;
  assert.ok(events.some((e) => e.type === 'music' && e.op === 'pause'), 'the music pauses too');

  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForTimeout(500);
  assert.equal(await turnShown(), false);
  assert.ok(await time() > held, 'goes on when turned back');
  assert.equal((await command(page, 'scene')).scene, 'Main_Screen', 'where it was');
  await context.close();
});

test('the screen is kept awake while the game plays, and let go when hidden', async () => {
  const context = await browser.newContext(PHONE);
  // The browser's wake lock, recorded (headless Chromium has no screen to keep on).
  await context.addInitScript(() => {
    window.wakeLog = [];
    Object.defineProperty(navigator, 'wakeLock', { value: { request: async (type) => {
      window.wakeLog.push(`request ${type}`);
      const sentinel = new EventTarget();
      sentinel.release = async () => { window.wakeLog.push('release'); sentinel.dispatchEvent(new Event('release')); };
      return sentinel;
    } } });
  });
  const page = await openGame(context, publish('awake'), { log: false });
  await page.waitForFunction(() => window.plumtoddle.awake());
  assert.deepEqual(await page.evaluate(() => window.wakeLog), ['request screen']);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await page.waitForFunction(() => !window.plumtoddle.awake());
  await setHidden(false);
  await page.waitForFunction(() => window.plumtoddle.awake());
  assert.deepEqual(await page.evaluate(() => window.wakeLog), ['request screen', 'release', 'request screen']);
  await context.close();
});

test('on the smallest landscape phone every title button takes a touch 48 CSS px wide', async () => {
  const at = publish('fingertip');
  const context = await browser.newContext(PHONE);
  // [button picture, CSS px from its centre (left of it), whether it acts]:
  // within 24 px of the centre less one (the browser gives a touch's place
  // in whole CSS px), and not much beyond.
  const cases = [
    ['Setting_Setting.png', 23, true],
    ['Setting_Setting.png', 26.5, false],
    ['Multi_Button.png', 23, true],
    ['Privacy_Policy.png', 23, true],
  ];
  for (const [picture, offset, acts] of cases) {
    const page = await openGame(context, at, { log: false });
    await page.waitForTimeout(1500);  // the title takes touches after 1 s
    const scene = await command(page, 'scene');
    const item = scene.nodes.find((n) => n.kind === 'menu_item' && n.visible && n.texture === picture);
    assert.ok(item, picture);
    const box = await page.evaluate(() => { const r = window.plumtoddle.playArea(); return [r.left, r.top, r.width]; });
    const css = box[2] / 1024;  // CSS px a design unit
    // Drawn smaller than a fingertip on this phone: the touch area is what grows.
    assert.ok(item.box[2] * css < 48, `${picture} is drawn ${(item.box[2] * css).toFixed(1)} CSS px wide`);
    const cx = box[0] + (item.box[0] + item.box[2] / 2) * css;
    const cy = box[1] + (768 - (item.box[1] + item.box[3] / 2)) * css;
    await command(page, 'events');
    await page.touchscreen.tap(cx - offset, cy);
    await page.waitForTimeout(300);
    const clicked = (await command(page, 'events')).events.some((e) => e.type === 'effect' && e.file === 'Tap.mp3');
    assert.equal(clicked, acts, `${picture} touched ${offset} CSS px left of its centre`);
    await page.close();
  }
  await context.close();
});

test('a screen whose files are still on their way waits behind the loading bar, never with a placeholder', async () => {
  const at = publish('late');
  const context = await browser.newContext(PHONE);
  // The character select's pack comes only when the test lets it.
  let release;
  const released = new Promise((r) => { release = r; });
  await context.route('**/late/packs/select.pack', async (route) => { await released; await route.continue(); });
  const logged = [];
  const page = await openGame(context, at, { log: false });
  page.on('console', (m) => logged.push(m.text()));
  await page.waitForTimeout(1500);  // the title takes touches after 1 s
  const play = (await command(page, 'scene')).nodes.find((n) => n.texture === 'Setting_Play-Button.png');
  const box = await page.evaluate(() => { const r = window.plumtoddle.playArea(); return [r.left, r.top, r.width]; });
  const css = box[2] / 1024;
  await page.touchscreen.tap(box[0] + (play.box[0] + play.box[2] / 2) * css, box[1] + (768 - (play.box[1] + play.box[3] / 2)) * css);
  await page.waitForFunction(() => window.plumtoddle.downloads().waiting, null, { timeout: 10000 });
  await page.waitForTimeout(900);  // the bar comes after half a second of waiting
  const curtain = () => page.evaluate(() => getComputedStyle(document.getElementById('curtain')).display !== 'none');
  assert.equal(await curtain(), true, 'the loading bar covers the picture');
  const held = (await command(page, 'scene')).time;
  await page.waitForTimeout(500);
  assert.equal((await command(page, 'scene')).time, held, 'the game waits');

  release();
  await page.waitForFunction(() => !window.plumtoddle.downloads().waiting, null, { timeout: 30000 });
  await page.waitForFunction(() => JSON.parse(window.plumtoddle.command('scene')).scene === 'Level_Screen', null,
                             { timeout: 30000 });
  await page.waitForTimeout(1500);  // the transition has ended
  assert.equal(await curtain(), false);
  assert.ok((await command(page, 'scene')).time > held, 'and goes on');
  // The engine's placeholder is a magenta chequer: not one of its pixels
  // in what the browser shows (its own screenshot, read back in the page).
  const png = (await page.screenshot()).toString('base64');
  const shot = await page.evaluate(async (data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const g = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const d = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let magenta = 0, lit = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i] > 240 && d[i + 1] < 20 && d[i + 2] > 240) ++magenta;
      if (d[i] + d[i + 1] + d[i + 2] > 0) ++lit;
    }
    return { magenta, lit, all: d.length / 4 };
  }, png);
  assert.ok(shot.lit > shot.all / 2, 'the picture was read');
  assert.equal(shot.magenta, 0);
  assert.deepEqual(logged.filter((l) => /placeholder|cannot load/.test(l)), []);
  await context.close();
});
