// The 3-D view (src/view3d/page) in Debian's headless chromium with its software WebGL, over a
// page that holds the data of the sample sector as the atlas writes it (tools/sector_view_data):
// - the view draws every system of the data, each marker in its colour where screenPosition says
//   it is, and no label covers a marker;
// - a drag turns it (the angles and the picture change, and the markers are still where they are
//   said to be); the arrow keys turn it, Home and the button bring back the chart's angle, the
//   wheel zooms;
// - hovering a system names it with its location and summary, hovering a route gives its
//   distance; a click on a system's place opens that system's page;
// - a system's view holds that system and its neighbours within the jump range; names are shown
//   as text, never as markup;
// - without WebGL the page says so and keeps its chart;
// - the pages log no error or warning and request nothing that is missing.
//
// Usage: node sector_view_browser.js SECTOR_VIEW_DATA SOURCE_DIR THREE_JS [SCREENSHOT_DIR]
// Exits 77 (skipped) when chromium, puppeteer-core or three.js is missing.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');

const kSkip = 77;
const [tool, source, three, shots] = process.argv.slice(2).map((a) => a && path.resolve(a));
function skip(why) {
  console.log(`SKIP: ${why}`);
  process.exit(kSkip);
}
if (!tool || !source || !three) {
  console.error('usage: node sector_view_browser.js SECTOR_VIEW_DATA SOURCE_DIR THREE_JS [SCREENSHOT_DIR]');
  process.exit(2);
}
if (!fs.existsSync(three)) skip(`three.js is not installed (${three}; tools/setup.sh installs libjs-three)`);
let driver;
try {
  driver = require(path.join(source, 'tools/browser/chromium.js'));
} catch (e) {
  skip(`puppeteer-core is not installed (tools/setup.sh installs it): ${e.message}`);
}
if (!driver.findChromium()) skip('chromium is not installed');
const { viewportPixels } = require(path.join(source, 'tools/browser/pixels.js'));
const { markersAtTheirPlaces, drag } = require('./view_checks.js');

// --- The pages ---
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'stellwright-view3d-'));
process.on('exit', () => fs.rmSync(site, { recursive: true, force: true }));

function viewData(...args) {
  const result = childProcess.spawnSync(tool, [path.join(source, 'data/SAMPLE.SEC'), '--links',
    '--title', 'SAMPLE', ...args], { encoding: 'utf8' });
  assert.strictEqual(result.status, 0, `sector_view_data failed: ${result.stderr}`);
  return JSON.parse(result.stdout);
}
// As the writer puts it in a page: no "<", ">" or "&" stands as itself.
const inPage = (data) => JSON.stringify(data).replace(/[<>&]/g,
  (c) => `\\u00${c.charCodeAt(0).toString(16)}`);
function writePage(name, data, extra = '') {
  fs.writeFileSync(path.join(site, name), `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>${name}</title>
<link rel="stylesheet" href="sector-view.css"></head>
<body style="margin:8px">${extra}
<div class="sector-view"><p class="sector-view-message">The 3-D view needs JavaScript and WebGL.</p>
<script type="application/json" class="sector-view-data">${inPage(data)}</script></div>
<script src="three.min.js"></script><script src="sector-view.js"></script>
</body></html>
`);
}

fs.copyFileSync(three, path.join(site, 'three.min.js'));
for (const file of ['sector-view.js', 'sector-view.css']) {
  fs.copyFileSync(path.join(source, 'src/view3d/page', file), path.join(site, file));
}
const sector = viewData();
writePage('index.html', sector);
// A name that is markup: it must show as the letters it is.
const kMarkupName = 'Vela </script><b>bold</b> & co';
const named = viewData();
named.systems.find((s) => s.code === '043').name = kMarkupName;
writePage('names.html', named);
for (const s of sector.systems) {
  fs.writeFileSync(path.join(site, s.link), `<!DOCTYPE html><title>${s.code}</title><h1>System ${s.code}</h1>\n`);
}
writePage('focus.html', viewData('--focus', '115'));

// --- Checks ---
let failures = 0;
function check(ok, message) {
  if (!ok) {
    console.error(`FAIL: ${message}`);
    failures += 1;
  }
}

function watch(page, name) {
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning') {
      check(false, `${name}: console ${m.type()}: ${m.text()}`);
    }
  });
  page.on('pageerror', (e) => check(false, `${name}: page error: ${e.message}`));
  page.on('requestfailed', (r) => check(false, `${name}: request failed: ${r.url()}`));
}

const url = (name) => pathToFileURL(path.join(site, name)).href;
async function open(page, name) {
  await page.goto(url(name), { waitUntil: 'load' });
  await page.waitForFunction(() => window.sectorView && window.sectorView.frames() > 0);
}

const view = (page, expression, ...args) => page.evaluate(expression, ...args);
const positions = (page) => view(page, () => Object.fromEntries(
  window.sectorView.systems().map((c) => [c, window.sectorView.screenPosition(c)])));

function differingPixels(a, b, box) {
  let n = 0;
  for (let y = box.top; y < box.bottom; y += 1) {
    for (let x = box.left; x < box.right; x += 1) {
      const p = a.rgb(x, y);
      const q = b.rgb(x, y);
      if (p[0] !== q[0] || p[1] !== q[1] || p[2] !== q[2]) n += 1;
    }
  }
  return n;
}

const shownLabels = (page) => view(page, () => [...document.querySelectorAll('.sv-label')]
  .filter((e) => !e.hidden).map((e) => ({ text: e.textContent, box: e.getBoundingClientRect().toJSON(),
    markup: e.children.length })));

async function tipText(page) {
  return view(page, () => {
    const tip = document.querySelector('.sv-tip');
    return tip.hidden ? '' : tip.innerText;
  });
}

async function theSectorView(browser) {
  const page = await browser.newPage();
  watch(page, 'index.html');
  await open(page, 'index.html');
  if (shots) await (await page.$('.sector-view')).screenshot({ path: path.join(shots, 'sector-view.png') });

  const codes = await view(page, () => window.sectorView.systems());
  check(JSON.stringify(codes) === JSON.stringify(sector.systems.map((s) => s.code)),
    `the view draws ${codes.join(' ')}`);
  const chart = await view(page, () => window.sectorView.chartAngles());
  const home = await view(page, () => window.sectorView.angles());
  check(home.yaw === chart.yaw && home.pitch === chart.pitch, `it starts at ${JSON.stringify(home)}`);
  const first = await markersAtTheirPlaces(page, check, 'at the chart angle', true);

  // The labels: every label clear of every marker.
  const labels = await shownLabels(page);
  check(labels.length >= codes.length - 3, `only ${labels.length} of ${codes.length} labels shown`);
  const where = await positions(page);
  for (const l of labels) {
    for (const [code, p] of Object.entries(where)) {
      const inside = p.x > l.box.left && p.x < l.box.right && p.y > l.box.top && p.y < l.box.bottom;
      check(!inside, `the label ${l.text} covers the marker of ${code}`);
    }
  }

  // Hovering: a system's name, location and summary; a route's distance.
  await page.mouse.move(where['433'].x, where['433'].y);
  await page.waitForFunction(() => !document.querySelector('.sv-tip').hidden);
  const tip = await tipText(page);
  check(tip.includes('System 433') && tip.includes('Location 433') && tip.includes('star G0, 10 bodies'),
    `hovering 433 shows "${tip}"`);
  let routesHovered = 0;
  for (const route of sector.routes) {
    const mid = { x: (where[route.from].x + where[route.to].x) / 2, y: (where[route.from].y + where[route.to].y) / 2 };
    if (await view(page, (m) => window.sectorView.systemAt(m.x, m.y), mid)) continue;
    await page.mouse.move(mid.x, mid.y);
    const text = await tipText(page);
    check(text.includes(`${route.from}`) && text.includes(`${route.to}`) &&
      text.includes(`${route.ly.toFixed(1)} light-years`), `hovering the route ${route.from}-${route.to} shows "${text}"`);
    routesHovered += 1;
  }
  check(routesHovered > 0, 'no route could be hovered');
  await page.mouse.move(2, 2);

  // A drag turns the view: the angles, the picture and every marker's place change.
  const { box, centre } = await drag(page, 120, 40);
  await page.mouse.move(2, 2);
  const turned = await view(page, () => window.sectorView.angles());
  check(Math.abs(turned.yaw - (chart.yaw - 48)) < 0.6 && Math.abs(turned.pitch - (chart.pitch + 16)) < 0.6,
    `a drag of (120, 40) pixels turned to ${JSON.stringify(turned)} from ${JSON.stringify(chart)}`);
  const after = await markersAtTheirPlaces(page, check, 'after a drag', false);
  const moved = await positions(page);
  const changed = differingPixels(first.pixels, after.pixels, box);
  check(changed > ((box.right - box.left) * (box.bottom - box.top)) / 50, `the drag changed only ${changed} pixels`);
  check(codes.every((c) => Math.hypot(moved[c].x - where[c].x, moved[c].y - where[c].y) > 1 ||
    Math.hypot(where[c].x - centre.x, where[c].y - centre.y) < 20), 'a marker stayed where it was');
  if (shots) await (await page.$('.sector-view')).screenshot({ path: path.join(shots, 'sector-view-turned.png') });

  // The keyboard turns it; Home and the button go back to the chart's angle; the wheel zooms.
  await page.focus('.sv-stage');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowUp');
  const keyed = await view(page, () => window.sectorView.angles());
  check(Math.abs(keyed.yaw - turned.yaw - 5) < 0.01 && Math.abs(keyed.pitch - turned.pitch - 5) < 0.01,
    `the arrow keys turned to ${JSON.stringify(keyed)} from ${JSON.stringify(turned)}`);
  await page.keyboard.press('Home');
  check(JSON.stringify(await view(page, () => window.sectorView.angles())) === JSON.stringify(chart), 'Home');
  await page.keyboard.press('ArrowRight');
  await page.click('.sv-home');
  check(JSON.stringify(await view(page, () => window.sectorView.angles())) === JSON.stringify(chart), 'the button');
  await page.mouse.move(centre.x, centre.y);
  await page.mouse.wheel({ deltaY: -400 });
  await view(page, () => window.sectorView.render());
  const zoomed = await positions(page);
  const spread = (p) => Math.hypot(p['208'].x - p['290'].x, p['208'].y - p['290'].y);
  check(spread(zoomed) > 1.5 * spread(where), `the wheel zoomed from ${spread(where)} to ${spread(zoomed)}`);
  await page.click('.sv-home');
  await view(page, () => window.sectorView.render());

  // A click on a marker opens its system's page: a star, the pair, the black hole, the protostar.
  for (const code of ['433', '580', '146', '795']) {
    await open(page, 'index.html');
    const p = (await positions(page))[code];
    await Promise.all([page.waitForNavigation({ waitUntil: 'load', timeout: 5000 }).catch(() => null),
      page.mouse.click(p.x, p.y)]);
    const heading = await view(page, () => (document.querySelector('h1') || {}).textContent);
    check(heading === `System ${code}`, `a click on ${code} opened ${page.url()} (${heading})`);
  }
  await page.close();
}

// A name is shown as the letters it is, on its label and on hover, never as markup.
async function names(browser) {
  const page = await browser.newPage();
  watch(page, 'names.html');
  await open(page, 'names.html');
  const labels = await shownLabels(page);
  check(labels.some((l) => l.text === kMarkupName && l.markup === 0), 'the name with markup is not shown as text');
  const p = (await positions(page))['043'];
  await page.mouse.move(p.x, p.y);
  const tip = await tipText(page);
  check(tip.startsWith(kMarkupName) && await view(page, () => !document.querySelector('.sv-tip b')),
    `hovering the named system shows "${tip}"`);
  await page.close();
}

async function aSystemsView(browser) {
  const page = await browser.newPage();
  watch(page, 'focus.html');
  await open(page, 'focus.html');
  const codes = await view(page, () => window.sectorView.systems());
  check(JSON.stringify(codes) === '["115","216"]', `the view of 115 holds ${codes.join(' ')}`);
  const title = await view(page, () => document.querySelector('.sv-title').textContent);
  check(title.includes('System 115') && title.includes('2 ly'), `the view of 115 is titled "${title}"`);
  await markersAtTheirPlaces(page, check, 'the view of 115', true);
  if (shots) await (await page.$('.sector-view')).screenshot({ path: path.join(shots, 'sector-view-system.png') });
  await page.close();
}

async function withoutWebGl(browser) {
  const page = await browser.newPage();
  watch(page, 'index.html without WebGL');
  fs.writeFileSync(path.join(site, 'chart.png'), (await viewportPixels(page)).png);
  writePage('nowebgl.html', sector, '<img id="chart" src="chart.png" alt="Sector chart">');
  await page.goto(url('nowebgl.html'), { waitUntil: 'load' });
  const seen = await view(page, () => ({
    message: document.querySelector('.sector-view-message').textContent,
    shown: !document.querySelector('.sector-view-message').hidden,
    canvases: document.querySelectorAll('.sector-view canvas').length,
    chart: document.getElementById('chart').naturalWidth,
    systems: window.sectorView.systems().length,
  }));
  check(seen.shown && /no WebGL/.test(seen.message), `without WebGL the box says "${seen.message}"`);
  check(seen.canvases === 0 && seen.systems === 0, 'without WebGL something is drawn');
  check(seen.chart > 0, 'without WebGL the chart is gone');
  await page.close();
}

(async () => {
  if (shots) fs.mkdirSync(shots, { recursive: true });
  const viewport = { width: 680, height: 560 };
  let browser = await driver.launch({ webgl: true, viewport });
  try {
    await theSectorView(browser);
    await names(browser);
    await aSystemsView(browser);
  } finally {
    await browser.close();
  }
  browser = await driver.launch({ webgl: false, viewport });
  try {
    await withoutWebGl(browser);
  } finally {
    await browser.close();
  }
  if (failures > 0) process.exit(1);
  console.log('3-D view in chromium: ok');
})().catch((e) => {
  console.error(`FAIL: ${e.stack || e}`);
  process.exit(1);
});
