// A language pack that is not what the build makes (cut short, a name that
// would leave the language's folder, sizes that do not add up) is refused
// whole: one console line, no file written, the default voices go on.
//   PLUMTODDLE_WEB_DIR=build-wasm/site node --test tests/web/damaged_pack_test.mjs
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { servedPage } from './browser.mjs';

const site = servedPage({ before, after });

// A pack as make_language_pack.mjs lays it out, from an index and a body.
function pack(index, body) {
  const json = Buffer.from(JSON.stringify(index));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(json.length);
  return Buffer.concat([length, json, Buffer.from(body)]);
}

const cases = [
  { what: 'cut short in its index', body: Buffer.from([200, 0, 0, 0, 123]) },
  // A sound file first: nothing is written before the whole pack is checked.
  { what: 'a name leaving the folder', body: pack({ files: [['Count_3.mp3', 3], ['../Count_4.mp3', 3]] }, 'abcdef') },
  { what: 'a name with a slash', body: pack({ files: [['x/Count_3.mp3', 3]] }, 'abc') },
  { what: 'a size past the end', body: pack({ files: [['Count_3.mp3', 30]] }, 'abc') },
  { what: 'bytes left over', body: pack({ files: [['Count_3.mp3', 1]] }, 'abc') },
  { what: 'no list of files', body: pack({ names: [] }, '') },
];

test('a damaged language pack is refused whole, with one line, and the game plays on', async () => {
  for (const c of cases) {
    const context = await site.browser.newContext({ viewport: { width: 800, height: 600 } });
    try {
      await context.route('**/lang/fr.pack', (route) => route.fulfill({ status: 200, body: c.body }));
      const lines = [];
      const page = await context.newPage();
      page.on('console', (m) => { if (m.text().startsWith('language:')) lines.push(m.text()); });
      await page.goto(`${site.base}index.html?automation=1&lang=fr`);
      await page.waitForFunction(() => window.plumtoddle?.languagePacks?.fr === 'failed', null, { timeout: 30000 });
      assert.equal(lines.length, 1, `${c.what}: ${lines.join(' | ')}`);
      assert.match(lines[0], /cannot fetch lang\/fr\.pack/, c.what);
      const written = await page.evaluate(() => {
        const FS = Module.FS;
        const exists = (p) => { try { FS.stat(p); return true; } catch (e) { return false; } };
        return { fr: exists('/assets/fr'), outside: exists('/assets/x') };
      });
      assert.deepEqual(written, { fr: false, outside: false }, c.what);
      // The game still answers.
      assert.equal(JSON.parse(await page.evaluate(() => window.plumtoddle.command('step 10'))).ok, true, c.what);
    } finally {
      await context.close();
    }
  }
});
