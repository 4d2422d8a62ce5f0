// The web page on phones, a tablet and a large screen with touch (Debian's chromium, headless,
// each screen size emulated with its device pixel ratio and touch events):
// - the screen fills the width or the height left to it, sharp (never smoothed; a whole number of
//   device pixels a pixel where that fills nine tenths of the room), and stays inside the page;
// - the row of the program's keys is there, inside the page, and holds every key the screen asks
//   for (every main menu key, the zoom screen's keys);
// - a whole run typed by touching those keys alone (start-up, G, the zoom into a system) shows the
//   very pixels of the headless runner's screens after the same keys.
// With STELLWRIGHT_WEB_SHOTS=DIR it also writes each size's page at the zoom screen as
// DIR/web-page-WxH.png (the pictures of the README, in docs/).
'use strict';

const path = require('path');
const d = require('./page_driver');

const env = d.setUp('web_phone_test.js');

const kSizes = [
  { name: 'phone', width: 390, height: 844, deviceScaleFactor: 3, isMobile: true },
  { name: 'phone sideways', width: 844, height: 390, deviceScaleFactor: 3, isMobile: true },
  { name: 'tablet', width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true },
  { name: 'large screen', width: 1920, height: 1080, deviceScaleFactor: 1, isMobile: false },
];
const kMainMenuKeys = 'GSLVZEDTROQIH';
// Typed by touch: the start-up (any key, colour, no printer set-up, the title: keys of the fixed
// part of the row, typed together as a key script types them), then one key at a time G and the
// zoom into the system at 05 (as the key script of web_page_test.js).
const kStartUp = [' ', 'Enter', ' ', 'Enter', 'Enter'];
const kGenerate = ['G', 'Enter', 'Enter'];
const kZoom = ['Z', 'Z', 'C', '0', '5', 'Enter'];

// Where the element is on the page (CSS pixels), or null when it is not shown.
function box(page, selector) {
  return page.evaluate((s) => {
    const e = document.querySelector(s);
    if (!e || !e.getClientRects().length) return null;
    const r = e.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  }, selector);
}
const inside = (b, size) => b && b.left >= 0 && b.top >= 0 && b.right <= size.width + 0.5 && b.bottom <= size.height + 0.5;
const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;

// Touches the key button that types the key.
async function touchKey(page, key) {
  const found = await page.evaluate((k) => {
    const button = [...document.querySelectorAll('#keys button[data-key]')].find((b) => b.dataset.key === k);
    if (!button) return null;
    const r = button.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, key);
  if (!found) throw new Error(`no key button for ${JSON.stringify(key)} (the row asks ${await page.evaluate('stellwright.askedKeys')})`);
  await page.touchscreen.tap(found.x, found.y);
}

// Types the keys by touch, one at a time: each button is touched once the program waits for a key
// again, so that the row shows the keys the screen asks for.
async function touchType(page, keys) {
  for (const key of keys) await d.type(page, [key], (k) => touchKey(page, k));
}

async function atSize(t, size) {
  const viewport = { ...size, hasTouch: true };
  delete viewport.name;
  const context = await t.browser.createBrowserContext();
  const page = await d.openPage(t, d.pageUrl(t.base), { context, viewport });
  const what = `${size.name} ${size.width} x ${size.height}`;
  const layout = async () => ({
    canvas: await box(page, '#screen'), stage: await box(page, '#stage'), keys: await box(page, '#keys'),
    bar: await box(page, '#bar'),
    style: await page.evaluate(() => getComputedStyle(document.getElementById('screen')).imageRendering),
    scale: await page.evaluate('stellwright.scale'),
  });
  const check = async (when) => {
    const l = await layout();
    const fills = l.canvas.width >= 0.9 * l.stage.width - 1 || l.canvas.height >= 0.9 * l.stage.height - 1;
    t.check(fills && Math.abs(l.canvas.width * 3 - l.canvas.height * 4) < 4,
            `${what} ${when}: the screen fills its room at 4:3 (${l.canvas.width.toFixed(1)} x ${l.canvas.height.toFixed(1)} in ${l.stage.width} x ${l.stage.height})`);
    const device = l.scale * size.deviceScaleFactor;
    t.check(l.style === 'pixelated' && (Math.abs(device - Math.round(device)) < 1e-9 || Math.floor(device) < 0.9 * device),
            `${what} ${when}: sharp (${l.style}, ${device.toFixed(3)} device pixels a pixel)`);
    t.check(inside(l.canvas, size) && inside(l.keys, size) && inside(l.bar, size) && apart(l.canvas, l.keys) && apart(l.canvas, l.bar),
            `${what} ${when}: the screen, the keys and the bar are inside the page, apart`);
    return l;
  };
  const first = await check('at the start');
  if (size.width === 390) t.check(first.canvas.width >= 360, `${what}: the screen is ${first.canvas.width} CSS px wide`);
  if (size.width === 1920) t.check(first.scale === 2, `${what}: every pixel shown as 2 x 2 (${first.scale})`);

  await d.type(page, kStartUp, (key) => touchKey(page, key));
  const asked = await page.evaluate('stellwright.askedKeys');
  const visible = await page.evaluate((keys) => [...keys].filter((k) => {
    const b = [...document.querySelectorAll('#asked button')].find((e) => e.dataset.key === k);
    if (!b) return false;
    const r = b.getBoundingClientRect();
    return r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth;
  }).join(''), kMainMenuKeys);
  t.check(asked.startsWith(kMainMenuKeys) && visible === kMainMenuKeys,
          `${what}: the main menu's keys are on the page (${asked}; in sight: ${visible})`);
  await check('at the main menu');

  await touchType(page, [...kGenerate, ...kZoom]);
  const zoomKeys = await page.evaluate('stellwright.askedKeys');
  t.check(/^MDX/.test(zoomKeys), `${what}: the zoom screen's keys are on the page (${zoomKeys})`);
  const differ = await d.differsFromHeadless(t, page, [...kStartUp, ...kGenerate, ...kZoom], `touch-${size.width}`);
  t.check(differ === 0, `${what}: typed by touch, the zoom screen is the headless one (${differ} pixels differ)`);
  await check('at the zoom screen');
  if (process.env.STELLWRIGHT_WEB_SHOTS) {
    await page.screenshot({ path: path.join(process.env.STELLWRIGHT_WEB_SHOTS, `web-page-${size.width}x${size.height}.png`) });
  }
  await context.close();
}

d.run(env, async (t) => {
  for (const size of kSizes) await atSize(t, size);
});
