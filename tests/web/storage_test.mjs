// The page's storage is the game's own: stored records are checked before
// anything is written to the game's files, a bad one is set aside with one
// line and never stops a later save; without IndexedDB the game plays with
// its settings in memory; the canvas stays within 4096 pixels a side and
// every driver command answers JSON; only ?automation=1 hands the clock to
// the driver; the server keeps other sites from framing the page.
//   PLUMTODDLE_WEB_DIR=build-wasm/site node --test tests/web/storage_test.mjs
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { command, openGame, servedPage } from './browser.mjs';

const site = servedPage({ before, after });

// Runs in the page: the records of a database's store, {key: value}.
async function records(page, database, store) {
  return page.evaluate(([database, store]) => new Promise((done, fail) => {
    const r = indexedDB.open(database);
    r.onerror = () => fail(new Error(String(r.error)));
    r.onsuccess = () => {
      const db = r.result;
      if (!db.objectStoreNames.contains(store)) { db.close(); return done({}); }
      const all = {}, t = db.transaction(store);
      t.objectStore(store).openCursor().onsuccess = (e) => {
        const c = e.target.result;
        if (!c) return;
        const v = c.value;
        all[String(c.key)] = v && v.contents instanceof Uint8Array ? new TextDecoder().decode(v.contents) : v;
        c.continue();
      };
      t.oncomplete = () => { db.close(); done(all); };
    };
  }), [database, store]);
}

// Polls `check` (in node) until it holds.
async function until(check, what, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    if (await check()) return;
    if (Date.now() > end) throw new Error(`never ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

test('bad stored records are set aside with one line and never stop a save', async () => {
  const context = await site.browser.newContext({ viewport: { width: 800, height: 600 } });
  try {
    const page = await openGame(context, `${site.base}index.html?automation=1&seed=3`, { log: false });
    const picture = '/assets/Complete_toy_Pattern_Bg.jpeg';
    const before = await page.evaluate((p) => Module.FS.readFile(p).length, picture);
    // What another page on this address, or a damaged browser profile, may
    // have left: a timestamp that is no date, keys outside the settings
    // folder (one over the title's picture), contents that are no bytes.
    await page.evaluate(() => new Promise((done, fail) => {
      const r = indexedDB.open('/data');
      r.onsuccess = () => {
        const t = r.result.transaction('FILE_DATA', 'readwrite'), s = t.objectStore('FILE_DATA');
        const bytes = (text) => new TextEncoder().encode(text);
        s.put({ timestamp: 'not a date', mode: 33206, contents: bytes('{"is_music_on": {"type": "bool", "value": false}, "temp": {"type": "int", "value": 1}}') }, '/data/settings.json');
        s.put({ timestamp: new Date(), mode: 33206, contents: bytes('junk') }, '/data/../assets/Main_Screen_bg.png');
        s.put({ timestamp: new Date(), mode: 33206, contents: bytes('junk') }, '/assets/Complete_toy_Pattern_Bg.jpeg');
        s.put({ timestamp: new Date(), mode: 33206, contents: 'a string' }, '/data/notes.txt');
        t.oncomplete = () => { r.result.close(); done(); };
        t.onerror = () => fail(new Error(String(t.error)));
      };
    }));
    const lines = [];
    page.on('console', (m) => { if (m.text().startsWith('settings:')) lines.push(m.text()); });
    await page.reload();
    await page.waitForFunction(() => window.plumtoddle.firstFrameMs !== undefined, null, { timeout: 60000 });

    // The good record was read, whatever its timestamp; the bad ones reached no file.
    assert.equal((await command(page, 'store')).store.is_music_on.value, false);
    assert.equal(await page.evaluate((p) => Module.FS.readFile(p).length, picture), before);
    assert.equal(await page.evaluate(() => Module.FS.analyzePath('/data/notes.txt').exists), false);
    assert.equal(lines.length, 1, lines.join(' | '));
    assert.match(lines[0], /set aside 3 stored records/);
    // Moved out of the game's records, kept in a database of their own.
    await until(async () => Object.keys(await records(page, 'plumtoddle-set-aside', 'records')).length === 3,
                'set the records aside');
    await until(async () => Object.keys(await records(page, '/data', 'FILE_DATA')).every((k) => k.startsWith('/data/settings.json')),
                'removed them from the game\'s records');

    // Saving goes on.
    assert.equal((await command(page, 'host AppRated')).ok, true);
    await until(async () => ((await records(page, '/data', 'FILE_DATA'))['/data/settings.json'] || '').includes('Is_App_Rated'),
                'saved the rating');
    await page.reload();
    await page.waitForFunction(() => window.plumtoddle.firstFrameMs !== undefined, null, { timeout: 60000 });
    assert.equal((await command(page, 'store')).store.Is_App_Rated.value, true);
    assert.equal(lines.length, 1, lines.join(' | '));
  } finally {
    await context.close();
  }
});

test('without IndexedDB the game plays with its settings in memory and says so once', async () => {
  const context = await site.browser.newContext({ viewport: { width: 800, height: 600 } });
  await context.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
  try {
    const lines = [];
    const page = await context.newPage();
    page.on('console', (m) => { if (m.text().startsWith('settings:')) lines.push(m.text()); });
    await page.goto(`${site.base}index.html?automation=1&seed=3`);
    await page.waitForFunction(() => window.plumtoddle?.firstFrameMs !== undefined, null, { timeout: 60000 });
    assert.equal((await command(page, 'scene')).scene, 'Main_Screen');
    assert.equal((await command(page, 'host AppRated')).ok, true);
    assert.equal((await command(page, 'step 60')).ok, true);
    assert.equal((await command(page, 'store')).store.Is_App_Rated.value, true);
    assert.equal(lines.length, 1, lines.join(' | '));
    assert.match(lines[0], /no stored data/);
  } finally {
    await context.close();
  }
});

test('the canvas stays within 4096 pixels a side, and a screenshot of a larger one answers JSON', async () => {
  const context = await site.browser.newContext({ viewport: { width: 2000, height: 1500 }, deviceScaleFactor: 4 });
  try {
    const page = await openGame(context, `${site.base}index.html?seed=3`, { log: false });
    const size = await page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(size, [4096, 3072]);
    const shown = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().width);
    assert.equal(Math.round(shown), 2000);  // the picture scaled to the window
    // A canvas made larger behind the page's back: refused, as an answer.
    await page.evaluate(() => { canvas.width = 32000; canvas.height = 24000; });
    const answer = await command(page, 'screenshot /tmp/big.png');
    assert.equal(answer.ok, false);
    assert.match(answer.error, /at most 4096/);
    assert.equal((await command(page, 'scene')).scene, 'Main_Screen');
  } finally {
    await context.close();
  }
});

test('only ?automation=1 hands the clock to the driver', async () => {
  for (const [query, driven] of [['automation', false], ['automation=0', false], ['automation=yes', false], ['automation=1', true]]) {
    const context = await site.browser.newContext({ viewport: { width: 800, height: 600 } });
    try {
      const page = await openGame(context, `${site.base}index.html?${query}`, { log: false });
      assert.equal(await page.evaluate(() => window.plumtoddle.driven), driven, query);
      const t0 = (await command(page, 'scene')).time;
      await page.waitForTimeout(600);
      const t1 = (await command(page, 'scene')).time;
      assert.equal(t1 > t0, !driven, `${query}: the clock went from ${t0} to ${t1}`);
    } finally {
      await context.close();
    }
  }
});

test('the server keeps other sites from framing the page', async () => {
  for (const file of ['index.html', 'page.js', 'plumtoddle.wasm']) {
    const res = await fetch(`${site.base}${file}`, { method: 'HEAD' });
    assert.equal(res.status, 200, file);
    assert.match(res.headers.get('content-security-policy') || '', /frame-ancestors 'self'/, file);
    assert.equal(res.headers.get('x-frame-options'), 'SAMEORIGIN', file);
  }
});
