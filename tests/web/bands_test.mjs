// The bands beside the play area on a screen of another shape than the
// game's, as the browser shows the page (its own screenshot, so the page's
// style is in it too): on a wide phone and on a full HD screen the canvas
// fills the window, the pixels just outside the play area continue those
// just inside it (the scene's own edge, no colour of the page's, no step),
// and with a popup open its veil covers the bands as it covers the picture;
// the canvas follows a resize and a turn. In no device row, on a phone, full
// HD, a laptop, a wider phone or an odd width, is there a line where a band
// meets the play area (the rail cut by a column of sky, a black column).
//   PLUMTODDLE_WEB_DIR=build-wasm/site node --test tests/web/bands_test.mjs
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { command, openGame, servedPage } from './browser.mjs';

const site = servedPage({ before, after });

// For each side of the play area, the share of rows (every 4th device
// pixel down it) whose band pixel, two device pixels outside, is within
// `tolerance` on every channel of the play area's edge pixel, two inside;
// and the bands' mean brightness.
async function seams(page, tolerance) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ({ png, tolerance }) => {
    const picture = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const g = canvas.getContext('2d');
    g.drawImage(picture, 0, 0);
    const { data, width } = g.getImageData(0, 0, picture.width, picture.height);
    const area = window.plumtoddle.playArea();
    const k = picture.width / window.innerWidth;  // device pixels a CSS px
    const left = Math.round(area.left * k), right = Math.round((area.left + area.width) * k);
    const top = Math.round(area.top * k), bottom = Math.round((area.top + area.height) * k);
    const pixel = (x, y) => Array.from(data.subarray((y * width + x) * 4, (y * width + x) * 4 + 3));
    const sides = { left: [left - 2, left + 1], right: [right + 1, right - 2] };
    const out = { width: picture.width, height: picture.height, left, right };
    let brightness = 0, samples = 0;
    for (const [side, [band, edge]] of Object.entries(sides)) {
      let rows = 0, same = 0;
      for (let y = top + 2; y < bottom - 2; y += 4) {
        const a = pixel(band, y), b = pixel(edge, y);
        ++rows;
        if (a.every((c, i) => Math.abs(c - b[i]) <= tolerance)) ++same;
        brightness += (a[0] + a[1] + a[2]) / 3;
        ++samples;
      }
      out[side] = same / rows;
    }
    out.brightness = brightness / samples;
    return out;
  }, { png, tolerance });
}

// Every line one or two device pixels wide where a band meets the play
// area, in any row: lighter or darker than the pixels on either side of it
// (by more than 32 on a channel), while those two agree (within 12). A
// picture cut short of the seam, or a pixel painted by neither side, shows
// as one; a picture's own edge meeting the seam does not (its two sides
// differ). The first few are described, with the count.
async function seamLines(page) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (png) => {
    const picture = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const g = canvas.getContext('2d');
    g.drawImage(picture, 0, 0);
    const { data, width, height } = g.getImageData(0, 0, picture.width, picture.height);
    const area = window.plumtoddle.playArea();
    const k = picture.width / window.innerWidth;
    const seams = [Math.round(area.left * k), Math.round((area.left + area.width) * k)];
    const pixel = (x, y) => Array.from(data.subarray((y * width + x) * 4, (y * width + x) * 4 + 3));
    const apart = (a, b) => Math.max(...a.map((c, i) => Math.abs(c - b[i])));
    const found = [];
    for (const seam of seams) {
      for (let y = 0; y < height; ++y) {
        for (let first = seam - 2; first <= seam + 1; ++first) {
          for (let w = 1; w <= 2; ++w) {
            if (first + w < seam || first > seam || first < 1 || first + w >= width) continue;
            const before = pixel(first - 1, y), after = pixel(first + w, y);
            if (apart(before, after) > 12) continue;
            let stands = true;
            for (let i = 0; i < w && stands; ++i) {
              const p = pixel(first + i, y);
              stands = apart(p, before) > 32 && apart(p, after) > 32;
            }
            if (stands) found.push(`row ${y}, x ${first} (${w} px): ${pixel(first, y)} between ${before} and ${after}`);
          }
        }
      }
    }
    return { seams, count: found.length, first: found.slice(0, 4) };
  }, png);
}

const settled = (scene) => scene.input && !scene.transition;
async function untilSettled(page) {
  for (let i = 0; i < 150; ++i) {
    if (settled(await command(page, 'scene'))) return;
    await page.waitForTimeout(100);
  }
  throw new Error('the title never took touches');
}

const shapes = [
  ['a wide phone, 844 x 390 at 3x', { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true,
                                      hasTouch: true }],
  ['a full HD screen, 1920 x 1080', { viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 1 }],
];

for (const [name, shape] of shapes) {
  test(`on ${name} the bands continue the picture, and a popup's veil covers them`, async () => {
    const context = await site.browser.newContext(shape);
    try {
      const page = await openGame(context, `${site.base}index.html?seed=3&lang=en`, { log: false });
      await untilSettled(page);
      await page.waitForTimeout(2500);  // the train has come in and stopped
      const plain = await seams(page, 12);
      const k = shape.deviceScaleFactor;
      assert.deepEqual([plain.width, plain.height], [shape.viewport.width * k, shape.viewport.height * k]);
      assert.ok(plain.left > 0 && plain.right < plain.width, `bands beside the play area: ${JSON.stringify(plain)}`);
      assert.ok(plain.left >= 0.95 && plain.right >= 0.95, `the bands continue the picture: ${JSON.stringify(plain)}`);
      const lines = await seamLines(page);
      assert.equal(lines.count, 0, `no line at the seams: ${JSON.stringify(lines)}`);

      // The language popup, over a dark veil across the whole scene.
      const button = (await command(page, 'scene')).nodes.find((n) => n.visible && n.texture === 'Multi_Button.png');
      assert.ok(button, 'the language button');
      const tapped = await command(page, `tap ${button.box[0] + button.box[2] / 2} ${button.box[1] + button.box[3] / 2}`);
      assert.equal(tapped.ok, true);
      await page.waitForTimeout(1500);  // it has opened
      const veiled = await seams(page, 12);
      assert.ok(veiled.left >= 0.95 && veiled.right >= 0.95, `the veil covers the bands alike: ${JSON.stringify(veiled)}`);
      const veiledLines = await seamLines(page);
      assert.equal(veiledLines.count, 0, `no line at the seams under the veil: ${JSON.stringify(veiledLines)}`);
      assert.ok(veiled.brightness < plain.brightness * 0.5,
                `the bands are veiled: ${veiled.brightness.toFixed(0)} against ${plain.brightness.toFixed(0)}`);

      // Turned upright and back, or a window made narrower: the drawing
      // buffer follows the new shape and the bands are drawn for it.
      const { width, height } = shape.viewport;
      for (const next of [{ width: height, height: width }, { width: Math.round(width * 0.8), height }]) {
        await page.setViewportSize(next);
        await page.waitForTimeout(800);
        const buffer = await page.evaluate(() => [canvas.width, canvas.height]);
        assert.deepEqual(buffer, [next.width * k, next.height * k], `the buffer at ${next.width} x ${next.height}`);
        if (next.width < next.height) continue;  // upright: the game waits behind the turning picture
        const resized = await seams(page, 12);
        assert.ok(resized.left >= 0.95 && resized.right >= 0.95, `after a resize: ${JSON.stringify(resized)}`);
        const resizedLines = await seamLines(page);
        assert.equal(resizedLines.count, 0, `no line at the seams after a resize: ${JSON.stringify(resizedLines)}`);
      }
    } finally {
      await context.close();
    }
  });
}

// More shapes, the title only (its rail, hills and floor cross both seams):
// a laptop at one device pixel a unit, a wider phone, and an odd width that
// puts the play area's edge half a pixel off the grid.
const moreShapes = [
  ['a laptop, 1366 x 768', { viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 }],
  ['a wider phone, 800 x 360 at 3x', { viewport: { width: 800, height: 360 }, deviceScaleFactor: 3, isMobile: true,
                                       hasTouch: true }],
  ['an odd width, 1367 x 768', { viewport: { width: 1367, height: 768 }, deviceScaleFactor: 1 }],
];

test('on a laptop, a wider phone and an odd width no line shows where the bands meet the title', async () => {
  for (const [name, shape] of moreShapes) {
    const context = await site.browser.newContext(shape);
    try {
      const page = await openGame(context, `${site.base}index.html?seed=3&lang=en`, { log: false });
      await untilSettled(page);
      await page.waitForTimeout(2500);  // the train has come in and stopped
      const lines = await seamLines(page);
      assert.ok(lines.seams[0] > 0, `${name}: bands beside the play area`);
      assert.equal(lines.count, 0, `${name}: no line at the seams: ${JSON.stringify(lines)}`);
    } finally {
      await context.close();
    }
  }
});
