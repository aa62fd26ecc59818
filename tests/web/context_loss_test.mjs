// The page when the browser takes its WebGL context away (a GPU reset, a
// tab in the background on a phone, too many contexts), through the
// browser's own WEBGL_lose_context: given back, the canvas shows the same
// picture as before and the game plays on; never given back, the game goes
// on ticking and answering without drawing, crashing or hanging.
//   PLUMTODDLE_WEB_DIR=build-wasm/site node --test tests/web/context_loss_test.mjs
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { command, openGame, servedPage } from './browser.mjs';

const site = servedPage({ before, after });

// The game's page, driven (its clock moves only on driver commands, so two
// pictures of one moment can be compared), its log lines collected.
async function drivenGame() {
  const context = await site.browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 1 });
  const page = await openGame(context, `${site.base}index.html?automation=1&seed=3`, { log: false });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  return { context, page, log };
}

// Asks the browser to take the canvas's context away, or give it back, and
// waits for the page to have been told.
async function loseContext(page) {
  await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl');
    window.loseContextForTest = gl.getExtension('WEBGL_lose_context');
    window.loseContextForTest.loseContext();
  });
  await page.waitForFunction(() => document.getElementById('canvas').getContext('webgl').isContextLost());
}
async function restoreContext(page, log) {
  await page.evaluate(() => window.loseContextForTest.restoreContext());
  await waitForLine(page, log, 'the WebGL context is back');
}
async function waitForLine(page, log, text) {
  for (let i = 0; i < 100 && !log.some((l) => l.includes(text)); ++i) await page.waitForTimeout(100);
  assert.ok(log.some((l) => l.includes(text)), `the page never logged "${text}":\n${log.join('\n')}`);
}

// Both pictures of this moment: the driver's screenshot (drawn offscreen by
// the renderer, as the canvas is) and the canvas as the browser shows it.
async function pictures(page) {
  const shot = await command(page, 'screenshot /shot.png');
  assert.equal(shot.ok, true, JSON.stringify(shot));
  const driver = await page.evaluate(() => window.plumtoddle.readFile('/shot.png'));
  await page.waitForTimeout(600);  // a driven page draws a few times a second
  const canvas = (await page.locator('#canvas').screenshot()).toString('base64');
  return { driver, canvas };
}

// Pixels whose channels differ at all, and by more than 48 of 255 (what
// tests/web/picture_compare counts; more than 0.35% of them is another picture).
async function difference(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const pixels = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                            { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
      const c = new OffscreenCanvas(image.width, image.height).getContext('2d');
      c.drawImage(image, 0, 0);
      return c.getImageData(0, 0, image.width, image.height);
    };
    const [pa, pb] = [await pixels(a), await pixels(b)];
    if (pa.width !== pb.width || pa.height !== pb.height) return { comparable: false };
    let any = 0, far = 0;
    for (let i = 0; i < pa.data.length; i += 4) {
      let most = 0;
      for (let k = 0; k < 3; ++k) most = Math.max(most, Math.abs(pa.data[i + k] - pb.data[i + k]));
      any += most > 0;
      far += most > 48;
    }
    return { comparable: true, pixels: pa.width * pa.height, any, far };
  }, [a, b]);
}

function assertSame(d, what) {
  assert.ok(d.comparable, `${what}: the two pictures differ in size`);
  assert.ok(d.far <= 0.0035 * d.pixels, `${what}: ${d.far} pixels differ by more than 48`);
}

test('a lost WebGL context given back shows the same picture, and the game plays on', async (t) => {
  const { context, page, log } = await drivenGame();
  try {
    await command(page, 'wait 5');  // the title has come in and opened its settings panel
    const beforeLoss = await pictures(page);

    await loseContext(page);
    await waitForLine(page, log, 'took the WebGL context away');
    await restoreContext(page, log);
    const afterRestore = await pictures(page);

    const driver = await difference(page, beforeLoss.driver, afterRestore.driver);
    const canvas = await difference(page, beforeLoss.canvas, afterRestore.canvas);
    t.diagnostic(`pixels differing at all: driver screenshot ${driver.any}, canvas ${canvas.any} of ${driver.pixels}`);
    assertSame(driver, 'the driver\'s screenshot');
    assertSame(canvas, 'the canvas');
    // Not a blank canvas compared with a blank one: the title shows.
    assert.ok(beforeLoss.canvas.length > 20000, 'the canvas showed nothing before the loss');

    // The game still plays: a driven tap on the play button opens the character select.
    const scene = await command(page, 'scene');
    const play = scene.nodes.find((n) => n.texture === 'Setting_Play-Button.png' && n.visible);
    assert.ok(play, 'no play button on the title');
    const [x, y, w, h] = play.box;
    await command(page, `tap ${x + w / 2} ${y + h / 2}`);
    await command(page, 'wait 3');
    assert.equal((await command(page, 'scene')).scene, 'Level_Screen');
    const next = await pictures(page);
    assert.ok((await difference(page, afterRestore.canvas, next.canvas)).far > 0.0035 * driver.pixels,
              'the canvas did not change to the character select');
    assert.deepEqual(log.filter((l) => l.startsWith('page error')), []);
  } finally {
    await context.close();
  }
});

test('a lost WebGL context never given back: nothing drawn, the game ticks on, nothing crashes or hangs', async () => {
  const { context, page, log } = await drivenGame();
  try {
    await command(page, 'wait 2');
    await loseContext(page);
    await waitForLine(page, log, 'took the WebGL context away');
    const { time } = await command(page, 'wait 3');
    // The page keeps its animation frames going without a busy loop: it
    // answers at once, whatever the driver asks.
    const started = Date.now();
    const later = await command(page, 'wait 1');
    assert.ok(later.time > time, `the clock stood still: ${time} then ${later.time}`);
    assert.ok(Date.now() - started < 5000, 'a second of the game took more than 5 s while lost');
    const shot = await command(page, 'screenshot /lost.png');
    assert.equal(shot.ok, false, 'a screenshot was drawn without a context');
    assert.ok((await command(page, 'scene')).nodes.length > 0);
    await page.waitForTimeout(1000);  // real animation frames while lost
    assert.equal(await page.evaluate(() => document.getElementById('canvas').getContext('webgl').isContextLost()), true);
    assert.deepEqual(log.filter((l) => l.startsWith('page error') || /abort|RuntimeError/i.test(l)), []);
  } finally {
    await context.close();
  }
});
