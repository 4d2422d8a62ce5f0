// The atlas in Debian's headless chromium (with its software WebGL): the index and every system
// page load without a console error or a failed request, every link resolves, every image loads,
// every script is one of the atlas's own files (the handbook has none), and a click on a chart
// marker opens that system's page. The 3-D view draws on the index (every system) and on a system
// page (that system and its neighbours), each marker where the view says; hovering a neighbour
// names it and a click on it opens its page; without WebGL the view says so and the chart stays.
// On a phone's screen no page is wider than the screen and the pictures fit it. Arguments: the
// atlas folder, the source folder, and optionally a folder for screenshots of the index and a
// system page.
'use strict';

const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');

const [atlas, source, shots] = process.argv.slice(2);
const { launch } = require(path.join(source, 'tools/browser/chromium.js'));
const { markersAtTheirPlaces } = require(path.join(source, 'tests/view3d/view_checks.js'));

let failures = 0;
function fail(message) {
  console.error(`FAIL: ${message}`);
  failures += 1;
}

async function check(page, file) {
  const problems = [];
  const onConsole = (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); };
  const onError = (e) => problems.push(`page error: ${e.message}`);
  const onFailed = (r) => problems.push(`request failed: ${r.url()}`);
  page.on('console', onConsole);
  page.on('pageerror', onError);
  page.on('requestfailed', onFailed);
  await page.goto(pathToFileURL(path.join(atlas, file)).href, { waitUntil: 'load' });
  const result = await page.evaluate(() => ({
    images: [...document.images].map((i) => ({ src: i.getAttribute('src'), w: i.naturalWidth })),
    links: [...document.querySelectorAll('a[href], area[href], link[href]')]
      .map((a) => a.getAttribute('href')),
    scripts: [...document.scripts].map((s) => s.getAttribute('src') || s.type),
  }));
  page.off('console', onConsole);
  page.off('pageerror', onError);
  page.off('requestfailed', onFailed);
  for (const p of problems) fail(`${file}: ${p}`);
  // The view's scripts, the atlas's own files, and its data; the handbook prints as it is.
  if (file === 'handbook.html' && result.scripts.length !== 0) fail(`${file}: has scripts`);
  for (const script of result.scripts) {
    if (script === 'application/json') continue;
    if (!/^[a-z0-9.-]+\.js$/.test(script) || !fs.existsSync(path.join(atlas, script))) {
      fail(`${file}: script ${script} is not one of the atlas's files`);
    }
  }
  for (const image of result.images) {
    if (!(image.w > 0)) fail(`${file}: image ${image.src} did not load`);
  }
  for (const href of result.links) {
    if (/^[a-z]+:/i.test(href) || href.startsWith('//')) {
      fail(`${file}: link out of the folder: ${href}`);
      continue;
    }
    const target = href.split('#')[0];
    if (target && !fs.existsSync(path.join(atlas, target))) fail(`${file}: broken link ${href}`);
  }
  return result;
}

const url = (file) => pathToFileURL(path.join(atlas, file)).href;
async function openView(page, file) {
  await page.bringToFront();  // back from the page that decoded the pixels: drawn only in front
  await page.goto(url(file), { waitUntil: 'load' });
  await page.waitForFunction(() => window.sectorView && window.sectorView.frames() > 0,
    { timeout: 10000 });
  await page.evaluate(() => window.sectorView.render());
}
// The data of the page's view, as the atlas wrote it: the data its pages share
// (sector-view-data.js), with the system the page's box names as its focus.
const viewData = (page) => page.evaluate(() => ({
  ...JSON.parse(JSON.stringify(window.sectorViewData)),
  focus: document.querySelector('.sector-view').dataset.focus,
}));

// The view on the index holds every system of the sector; on a system page (one with a route)
// that system and those within the jump range; each is drawn where the view says, and a click on
// a neighbour opens its page.
async function checkViews(page, file) {
  await openView(page, 'index.html');
  const rows = await page.evaluate(() => [...document.querySelectorAll('table.systems tr td:first-child')]
    .map((td) => td.textContent.slice(0, 3)));
  const drawn = await page.evaluate(() => window.sectorView.systems());
  if (drawn.join() !== rows.join()) fail(`the index's view draws [${drawn}], the table lists [${rows}]`);
  const shown = await markersAtTheirPlaces(page, (ok, what) => ok || fail(`index: ${what}`), 'index', false);
  if (shown.own === 0) fail('the index\'s view shows no marker');

  await openView(page, file);
  const data = await viewData(page);
  const focus = data.focus;
  const neighbours = new Set(data.routes.filter((r) => r.from === focus || r.to === focus)
    .flatMap((r) => [r.from, r.to]).filter((c) => c !== focus));
  const drawnHere = await page.evaluate(() => window.sectorView.systems());
  const wanted = [focus, ...neighbours].sort();
  if ([...drawnHere].sort().join() !== wanted.join() || neighbours.size === 0 ||
    file !== `system-${focus.slice(0, 2)}.html`) {
    fail(`${file}'s view draws [${drawnHere}], not ${focus} and its neighbours [${[...neighbours]}]`);
  }
  await markersAtTheirPlaces(page, (ok, what) => ok || fail(`${file}: ${what}`), file, false);
  const other = [...neighbours].find((c) => data.systems.find((s) => s.code === c).link);
  if (!other) {
    fail(`${file}: no neighbour with a page to click`);
    return;
  }
  const p = await page.evaluate((c) => window.sectorView.screenPosition(c), other);
  await page.mouse.move(p.x, p.y);
  await page.waitForFunction(() => !document.querySelector('.sv-tip').hidden, { timeout: 5000 })
    .catch(() => null);
  const tip = await page.evaluate(() => document.querySelector('.sv-tip').textContent);
  if (!tip.includes(other)) fail(`${file}: hovering ${other} shows "${tip}"`);
  await Promise.all([
    page.waitForNavigation({ waitUntil: 'load', timeout: 5000 }).catch(() => null),
    page.mouse.click(p.x, p.y),
  ]);
  const at = path.basename(new URL(page.url()).pathname);
  if (at !== `system-${other.slice(0, 2)}.html`) fail(`${file}: a click on ${other} in the view opened ${at}`);
}

// Without WebGL the view says so, and the chart stays.
async function checkWithoutWebgl() {
  const browser = await launch({ webgl: false, viewport: { width: 1280, height: 900 } });
  try {
    const page = await browser.newPage();
    await page.goto(url('index.html'), { waitUntil: 'load' });
    const seen = await page.evaluate(() => ({
      message: document.querySelector('.sector-view-message').textContent,
      chart: document.querySelector('img[usemap]').naturalWidth,
    }));
    if (!seen.message.includes('no WebGL') || !(seen.chart > 0)) {
      fail(`without WebGL the index says "${seen.message}", its chart ${seen.chart} pixels wide`);
    }
  } finally {
    await browser.close();
  }
}

(async () => {
  const browser = await launch({ webgl: true, viewport: { width: 1280, height: 900 } });
  try {
    const page = await browser.newPage();
    const pages = fs.readdirSync(atlas).filter((f) => f.endsWith('.html')).sort();
    if (!pages.includes('index.html')) fail('no index.html');
    for (const file of pages) await check(page, file);
    await checkViews(page, 'system-11.html');  // 115, a route from 216

    // Every marker of the image map opens its system's page when clicked where the chart shows it.
    await page.goto(pathToFileURL(path.join(atlas, 'index.html')).href, { waitUntil: 'load' });
    if (shots) await page.screenshot({ path: path.join(shots, 'atlas-index.png') });
    const areas = await page.evaluate(() => {
      const img = document.querySelector('img[usemap]');
      const box = img.getBoundingClientRect();
      return [...document.querySelectorAll('map area')].map((a) => {
        const [x, y] = a.coords.split(',').map(Number);
        return { x: box.left + x + window.scrollX, y: box.top + y + window.scrollY,
          href: a.getAttribute('href'), title: a.title, alt: a.alt };
      });
    });
    if (areas.length === 0) fail('the chart has no markers');
    for (const area of areas) {
      if (!area.title || !area.alt.includes(area.title)) fail(`area ${area.href}: title ${area.title}, alt ${area.alt}`);
      await page.goto(pathToFileURL(path.join(atlas, 'index.html')).href, { waitUntil: 'load' });
      await page.evaluate((y) => window.scrollTo(0, Math.max(0, y - 300)), area.y);
      const scrolled = await page.evaluate(() => window.scrollY);
      await Promise.all([
        page.waitForNavigation({ waitUntil: 'load', timeout: 5000 }).catch(() => null),
        page.mouse.click(area.x, area.y - scrolled),
      ]);
      const at = path.basename(new URL(page.url()).pathname);
      if (at !== area.href) fail(`click on marker ${area.title} opened ${at}, not ${area.href}`);
      else {
        const heading = await page.$eval('h1', (h) => h.textContent);
        if (!heading.includes(area.title)) fail(`${at} is headed ${heading}, not ${area.title}`);
      }
    }
    // On a phone: every page has a viewport, nothing but a table or a text block that scrolls is
    // wider than the screen, and each picture fits the width with its pixels kept sharp.
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true });
    for (const file of pages) {
      await page.goto(pathToFileURL(path.join(atlas, file)).href, { waitUntil: 'load' });
      const phone = await page.evaluate(() => ({
        viewport: document.querySelector('meta[name="viewport"]')?.content || '',
        // A phone widens its layout to a page too wide for it: innerWidth would follow.
        width: document.documentElement.clientWidth,
        page: document.documentElement.scrollWidth,
        wide: [...document.body.querySelectorAll('*')]
          .filter((e) => e.getBoundingClientRect().right > document.documentElement.clientWidth + 1)
          .filter((e) => !e.closest('.scroll, pre'))
          .map((e) => [e.tagName.toLowerCase(), e.getAttribute('class')].filter(Boolean).join('.')),
        blurred: [...document.images]
          .filter((i) => !['pixelated', 'crisp-edges'].includes(getComputedStyle(i).imageRendering))
          .map((i) => i.getAttribute('src')),
      }));
      if (!phone.viewport.includes('width=device-width')) fail(`${file}: no viewport for phones`);
      if (phone.page > phone.width) {
        fail(`${file}: ${phone.page} pixels wide on a phone's ${phone.width}`);
      }
      if (phone.wide.length > 0) {
        fail(`${file}: wider than a phone: ${phone.wide.slice(0, 5).join(', ')}`);
      }
      if (phone.blurred.length > 0) {
        fail(`${file}: pictures not sharp: ${phone.blurred.join(', ')}`);
      }
    }
    await page.setViewport({ width: 1280, height: 900 });
    if (shots) {
      const first = pages.find((f) => f.startsWith('system-'));
      await page.goto(pathToFileURL(path.join(atlas, first)).href, { waitUntil: 'load' });
      await page.screenshot({ path: path.join(shots, 'atlas-system.png') });
    }
  } finally {
    await browser.close();
  }
  await checkWithoutWebgl();
  if (failures > 0) process.exit(1);
  console.log('atlas in chromium: ok');
})().catch((e) => {
  console.error(`FAIL: ${e.stack || e}`);
  process.exit(1);
});
