// The web page's 3-D button (Debian's chromium, headless, WebGL from its SwiftShader):
// - without a sector in memory it says so;
// - with SAMPLE.SEC loaded it shows that sector in the 3-D view over the program: every system,
//   each marker in its colour where the view says it is; a drag turns it; keys go to the view,
//   not to the program;
// - Close brings the program back, running as before, and the button opens the view again;
// - on a players' page (security level 2 and above) the restricted system (433) is not in it.
// VIEW3D_SHOTS=DIR keeps a screenshot of the page with the view open there.
'use strict';

const fs = require('fs');
const path = require('path');
const d = require('./page_driver');
const { markersAtTheirPlaces, drag } = require('../../view3d/view_checks.js');

const env = d.setUp('web_view3d_test.js');
const kViewport = { width: 1000, height: 760 };
const screenText = (page) => page.evaluate('stellwright.screenText || ""');

// The location codes of a sector file's systems, in grid order.
function codesOf(file) {
  return fs.readFileSync(file, 'latin1').split(/\r?\n/).filter((line) => line > '!')
    .map((line) => line.slice(0, 3));
}

async function openView(page) {
  await page.click('#view3d');
  await page.waitForFunction(() => window.sectorView && window.sectorView.frames() > 0 &&
    document.getElementById('view3d-dialog').open, { timeout: d.kTimeoutMs });
  return page.evaluate(() => window.sectorView.systems());
}

async function closeView(page) {
  await page.click('#view3d-dialog form button');
  // The view is taken down when the dialog has told it is closed.
  await page.waitForFunction(() => !document.getElementById('view3d-dialog').open &&
    document.getElementById('view3d-box').childElementCount === 0);
}

d.run(env, async (t) => {
  const sample = codesOf(path.join(t.source, 'data', 'SAMPLE.SEC'));
  const page = await d.openPage(t, d.pageUrl(t.base), { viewport: kViewport });
  await d.type(page, d.kStartUp);
  await page.click('#view3d');
  const said = await d.shownMessages(page);
  t.check(said.some((m) => /no sector in memory to show/.test(m)) &&
          !(await page.evaluate(() => document.getElementById('view3d-dialog').open)),
          `3-D without a sector says so (${said.join(' | ')})`);

  await d.type(page, ['L', 'S', 'A', 'M', 'P', 'L', 'E', 'Enter', 'Enter']);
  const shown = await openView(page);
  t.check(JSON.stringify(shown) === JSON.stringify(sample), `3-D shows SAMPLE's ${sample.length} systems (${shown.join(' ')})`);
  const checks = [];
  const collect = (ok, what) => { if (!ok) checks.push(what); };
  await markersAtTheirPlaces(page, collect, 'at the chart angle', true);
  t.check(checks.length === 0, `every marker in its colour at its place${checks.length ? `: ${checks.join('; ')}` : ''}`);
  if (process.env.VIEW3D_SHOTS) {
    fs.mkdirSync(process.env.VIEW3D_SHOTS, { recursive: true });
    await page.screenshot({ path: path.join(process.env.VIEW3D_SHOTS, 'web-page-3d.png'), captureBeyondViewport: false });
  }

  const before = await page.evaluate(() => window.sectorView.angles());
  await drag(page, -100, 30);
  const after = await page.evaluate(() => window.sectorView.angles());
  t.check(Math.abs(after.yaw - before.yaw - 40) < 0.6 && Math.abs(after.pitch - before.pitch - 12) < 0.6,
          `a drag turns the view (${JSON.stringify(before)} to ${JSON.stringify(after)})`);
  checks.length = 0;
  await markersAtTheirPlaces(page, collect, 'turned', false);
  t.check(checks.length === 0, `turned, every marker still in its colour at its place${checks.length ? `: ${checks.join('; ')}` : ''}`);

  // Keys typed over the view turn it and never reach the program, which waits at its menu.
  const waits = await page.evaluate('stellwright.keyWaits');
  await page.focus('.sv-stage');
  for (const key of ['ArrowLeft', 'G', 'Enter']) await page.keyboard.press(key);
  const keyed = await page.evaluate(() => window.sectorView.angles());
  t.check(Math.abs(keyed.yaw - after.yaw - 5) < 0.01, `the arrow key turns the view (${JSON.stringify(keyed)})`);
  t.check(await page.evaluate(`stellwright.keyWaits === ${waits} && stellwright.waiting`),
          'keys over the view do not reach the program');

  await closeView(page);
  t.check(await page.evaluate(() => window.sectorView === null), 'Close takes the view away');
  await d.type(page, ['V']);
  t.check(/Use arrow keys to move around sector/.test(await screenText(page)), 'after Close the program runs on (V)');
  await d.type(page, [' ', 'Enter']);
  const again = await openView(page);
  const canvases = await page.evaluate(() => document.querySelectorAll('#view3d-box canvas.sv-canvas').length);
  t.check(again.length === sample.length && canvases === 1, `3-D opens again, with one view (${again.length} systems, ${canvases} canvases)`);
  await closeView(page);

  // The players' link: its page runs at security level 2; the restricted system is not there.
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('players-link').value.includes('#sector='), { timeout: d.kTimeoutMs });
  const players = await page.evaluate(() => document.getElementById('players-link').value);
  await page.keyboard.press('Escape');
  const playersPage = await d.openPage(t, players, { viewport: kViewport });
  await d.type(playersPage, d.kStartUp);
  const theirs = await openView(playersPage);
  t.check(!theirs.includes('433') && theirs.length === sample.length - 1,
          `the players' page shows ${theirs.length} systems, without 433`);
  const data = await playersPage.evaluate(() => FS.readFile('/tmp/SECTOR-VIEW.json', { encoding: 'utf8' }));
  t.check(!data.includes('"433"') && !data.includes('"43'), 'the players\' page\'s view data holds nothing of 433');
}, { browser: { webgl: true } });
