// The page in headless Chromium, through the browser's own input and
// storage: settings survive a reload, a corrupt stored file is put aside,
// a real touch on the play button opens the character select, Escape is
// the back key, web addresses open only from a real touch, and the GLES2
// renderer's pixel cases pass on the browser's WebGL.
//   PLUMTODDLE_WEB_DIR=build-wasm/site node --test tests/web/page_test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { serveFolder } from '../../app/web/serve.mjs';
import { command, openGame, servedPage } from './browser.mjs';

const site = servedPage({ before, after });

const visible = (scene, texture) => scene.nodes.find((n) => n.texture === texture && n.visible);
// The title's settings panel is open when its buttons stand apart from the
// settings button (closed, they are stacked behind it) and input is on.
function panelOpen(scene) {
  const rate = visible(scene, 'Setting_Rate-Us.png'), settings = visible(scene, 'Setting_Setting.png');
  return !!rate && !!settings && rate.box[1] !== settings.box[1];
}
const settled = (scene) => scene.input && !scene.transition;

// Polls the scene (real time passes) until `ready` holds.
async function until(page, ready, what, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    const scene = await command(page, 'scene');
    if (ready(scene)) return scene;
    if (Date.now() > end) throw new Error(`never ${what}; the scene is ${scene.scene}`);
    await page.waitForTimeout(100);
  }
}

// Touches the centre of the visible node showing `texture` with a real
// touch event at the page's coordinates of that scene point.
async function touch(page, texture) {
  const scene = await command(page, 'scene');
  const node = visible(scene, texture);
  assert.ok(node, `${texture} is not shown on ${scene.scene}`);
  await touchNode(page, scene, node);
}

async function touchNode(page, scene, node) {
  const [x, y, w, h] = node.box;
  const r = await page.evaluate(() => window.plumtoddle.playArea());
  const [dw, dh] = scene.design;
  await page.touchscreen.tap(r.left + (x + w / 2) * r.width / dw, r.top + (1 - (y + h / 2) / dh) * r.height);
}

// The English number words of the parental gate, from the game's own table.
const table = JSON.parse(readFileSync(new URL('../../assets/translations.json', import.meta.url), 'utf8'));
const numberOf = Object.fromEntries([1, 2, 3, 4, 5, 6, 7, 8, 9].map((n) => [table.labels[`gate_number_${n}`].en, n]));

// Answers the parental gate as a grown-up reading it: with real touches, or
// with the driver's taps when `driven`.
async function answerGate(page, driven) {
  for (let sum = 0; sum < 3; sum++) {
    const digits = [];
    for (let i = 0; ; i++) {
      const scene = await command(page, 'scene');
      const question = scene.nodes.find((n) => n.kind === 'label' && /What is \w+ plus \w+\?/.test(n.text || ''));
      assert.ok(question, 'the parental gate is not shown');
      if (i === 0) {
        const [, a, b] = question.text.match(/What is (\w+) plus (\w+)\?/);
        digits.push(...String(numberOf[a] + numberOf[b]));
      }
      if (i === digits.length) break;
      const byId = new Map(scene.nodes.map((n) => [n.id, n]));
      const label = scene.nodes.find((n) => n.kind === 'label' && n.text === digits[i] &&
                                            byId.get(n.parent)?.kind === 'menu_item');
      const key = byId.get(label.parent);
      const [x, y, w, h] = key.box;
      if (driven) await command(page, `tap ${x + w / 2} ${y + h / 2}`);
      else await touchNode(page, scene, key);
      await page.waitForTimeout(100);
      if (sum === 2 && i === digits.length - 1) return;  // the gate is gone
    }
  }
}

test('settings survive a reload, and a corrupt stored file is put aside with the defaults restored', async () => {
  const context = await site.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await openGame(context, `${site.base}index.html?automation=1&seed=3`, { log: false });
    assert.equal((await command(page, 'host AppRated')).ok, true);  // stores "Is_App_Rated"
    assert.equal((await command(page, 'store')).store.Is_App_Rated.value, true);
    // IndexedDB is written in the background: wait until it holds the key.
    await page.waitForFunction(() => new Promise((done) => {
      const r = indexedDB.open('/data');
      r.onsuccess = () => {
        const db = r.result;
        const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/settings.json');
        get.onsuccess = () => done(!!get.result && new TextDecoder().decode(get.result.contents).includes('Is_App_Rated'));
        get.onerror = () => done(false);
      };
      r.onerror = () => done(false);
    }), null, { timeout: 10000 });
    await page.reload();
    await page.waitForFunction(() => window.plumtoddle.firstFrameMs !== undefined);
    const kept = await command(page, 'store');
    assert.equal(kept.store.Is_App_Rated.value, true);

    // A file that is not a store file: put aside, defaults, the game starts.
    await page.evaluate(() => new Promise((done) => {
      Module.FS.writeFile('/data/settings.json', '{"Is_App_Rated": tru');
      Module.plumtoddleStorage.save();
      // Written when IndexedDB holds the damaged text.
      const check = () => {
        const r = indexedDB.open('/data');
        r.onsuccess = () => {
          const get = r.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/settings.json');
          get.onsuccess = () => {
            r.result.close();
            if (get.result && new TextDecoder().decode(get.result.contents).endsWith('tru')) done();
            else setTimeout(check, 50);
          };
        };
      };
      check();
    }));
    await page.reload();
    await page.waitForFunction(() => window.plumtoddle.firstFrameMs !== undefined);
    const fresh = await command(page, 'store');
    assert.equal(fresh.store.Is_App_Rated, undefined);
    const files = await page.evaluate(() => Module.FS.readdir('/data'));
    assert.ok(files.includes('settings.json.corrupt-1'), files.join(' '));
    assert.equal((await command(page, 'scene')).scene, 'Main_Screen');
  } finally {
    await context.close();
  }
});

test('a real touch on the play button opens the character select; Escape goes back', async () => {
  const context = await site.browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  try {
    const page = await openGame(context, `${site.base}index.html?seed=5`, { log: false });
    // The canvas fills the window; the 4:3 play area is centred in it, the
    // bands left and right.
    const canvas = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    assert.deepEqual([canvas.left, canvas.top, canvas.width, canvas.height].map(Math.round), [0, 0, 1280, 720]);
    const r = await page.evaluate(() => window.plumtoddle.playArea());
    assert.equal(Math.round(r.height), 720);
    assert.equal(Math.round(r.width), 960);
    assert.equal(Math.round(r.left), 160);
    // The title opens its settings panel by itself; close it, then play.
    await until(page, (s) => settled(s) && panelOpen(s), 'opened the panel');
    await page.waitForTimeout(800);  // its buttons slide out
    await touch(page, 'Setting_Setting.png');
    await until(page, (s) => settled(s) && !panelOpen(s), 'closed the panel');
    await page.waitForTimeout(1200);
    await touch(page, 'Setting_Play-Button.png');
    await until(page, (s) => s.scene === 'Level_Screen' && s.input && !s.transition, 'opened the character select');
    await page.keyboard.press('Escape');
    await until(page, (s) => s.scene === 'Main_Screen', 'went back to the title');
  } finally {
    await context.close();
  }
});

test('rate us opens a new tab from a real touch only, past the parental gate', async () => {
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  const rate = `${site.base}rated.html`;
  await context.addInitScript((url) => { window.PLUMTODDLE_LINKS = { rateUs: url, moreGames: '', shareApp: '' }; }, rate);
  try {
    const page = await openGame(context, `${site.base}index.html?seed=5`, { log: false });
    await until(page, (s) => settled(s) && panelOpen(s), 'opened the panel');
    await page.waitForTimeout(800);  // its buttons slide out
    await command(page, 'events');
    // A driven tap is no gesture of the child's: recorded, not opened (past
    // the parental gate, answered by the driver too).
    const [x, y, w, h] = visible(await command(page, 'scene'), 'Setting_Rate-Us.png').box;
    await command(page, `tap ${x + w / 2} ${y + h / 2}`);
    await page.waitForTimeout(300);
    assert.deepEqual((await command(page, 'events')).events.filter((e) => e.type === 'url'), []);
    await answerGate(page, true);
    await page.waitForTimeout(300);
    const driven = (await command(page, 'events')).events.filter((e) => e.type === 'url');
    assert.deepEqual(driven.map((e) => [e.url, e.opened]), [[rate, false]]);
    assert.equal(context.pages().length, 1);
    // Real touches, the grown-up's last one on the gate, open it.
    await page.waitForTimeout(800);  // the button's press animation
    const opened = context.waitForEvent('page', { timeout: 10000 });
    await touch(page, 'Setting_Rate-Us.png');
    await page.waitForTimeout(300);
    await answerGate(page, false);
    assert.equal((await opened).url(), rate);
  } finally {
    await context.close();
  }
});

test('the GLES2 renderer\'s pixel cases pass on WebGL', async (t) => {
  const dir = process.env.PLUMTODDLE_WEB_GLES_DIR;
  assert.ok(dir, 'PLUMTODDLE_WEB_GLES_DIR (the built pixel-case page) is not set');
  const { server: s, url } = await serveFolder(dir, 0);
  const context = await site.browser.newContext();
  try {
    const page = await context.newPage();
    await page.goto(`${url}index.html`);
    await page.waitForFunction(() => window.glesCases !== undefined, null, { timeout: 120000 });
    const results = JSON.parse(await page.evaluate(() => window.glesCases));
    assert.ok(results.length >= 8, `only ${results.length} cases ran`);
    // One case compares two ways of drawing the same picture exactly; on
    // SwiftShader they round a few pixels apart by up to 3 levels. That
    // much is let through there, and nothing else.
    const rounding = (r) => r.name === 'TrimmedToWhereThePictureShows' &&
      r.message.trim().split('\n').every((m) => /: differ by [1-3] at \d+,\d+$/.test(m));
    const failed = results.filter((r) => !r.passed && !rounding(r)).map((r) => `${r.name}: ${r.message}`);
    assert.deepEqual(failed, []);
    t.diagnostic(`${results.length} pixel cases ran: ${results.map((r) => r.name).join(', ')}`);
  } finally {
    await context.close();
    s.close();
  }
});
