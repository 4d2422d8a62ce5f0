// What the web page's browser tests share: the page served as `./run --web` serves it, Debian's
// chromium (headless, through puppeteer-core), the native headless runner to compare with, and
// the steps of typing into the page and reading its canvas.
//
// Every test is run as: node TEST.js SITE_DIR STELLWRIGHT_BINARY SOURCE_DIR; it exits 77
// (skipped) when the web build, chromium or puppeteer-core is missing.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { decodedPng } = require('../../../tools/browser/pixels.js');

const kSkip = 77;
const kClock = '1989-04-03T09:05:00.00';
const kTimeoutMs = 30000;
// The start-up with the switch S (no beep): the disclaimer, colour, no printer set-up, the title.
const kStartUp = [' ', 'C', 'N', 'Enter', 'Enter'];
const kSwitches = ['S'];

function skip(why) {
  console.log(`SKIP: ${why}`);
  process.exit(kSkip);
}

// The test's arguments, checked; skips when something it needs is missing.
function setUp(testName) {
  const [site, binary, source] = process.argv.slice(2).map((arg) => arg && path.resolve(arg));
  if (!site || !binary || !source) {
    console.error(`usage: node ${testName} SITE_DIR STELLWRIGHT_BINARY SOURCE_DIR`);
    process.exit(2);
  }
  if (!fs.existsSync(path.join(site, 'stellwright.wasm'))) {
    skip(`no web build in ${site} (build it with: cmake --preset web && cmake --build --preset web)`);
  }
  let browserDriver;
  try {
    browserDriver = require(path.join(source, 'tools/browser/chromium.js'));
  } catch (e) {
    skip(`puppeteer-core is not installed (tools/setup.sh installs it): ${e.message}`);
  }
  if (!browserDriver.findChromium()) skip('chromium is not installed');
  const server = require(path.join(source, 'tools/web_server.js'));
  return { site, binary, source, browserDriver, server };
}

// Runs the test body with a browser (launched with `browser`, e.g. { webgl: true }), a server of
// the site (or of what site(work) gives: a folder made in the work folder) and a work folder;
// reports the checks and exits (0 when all passed).
// body(t) gets t = { browser, base, work, check, problems, ... }.
async function run(env, body, { site = null, browser: launchOptions = {} } = {}) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'stellwright-web-test-'));
  const served = site ? site(work) : env.site;
  const server = await env.server.serve(served);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await env.browserDriver.launch(launchOptions);
  const problems = [];
  let failures = 0;
  const check = (ok, what) => {
    console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
    if (!ok) ++failures;
  };
  try {
    await body({ ...env, site: served, browser, base, server, work, check, problems });
  } catch (e) {
    console.error(e);
    ++failures;
  } finally {
    await browser.close();
    server.close();
  }
  check(problems.length === 0, `no console errors or warnings${problems.length ? `: ${problems.join('; ')}` : ''}`);
  if (failures === 0) fs.rmSync(work, { recursive: true, force: true });
  else console.log(`the runs are kept in ${work}`);
  process.exit(failures === 0 ? 0 : 1);
}

// The page's address with the virtual clock and the switches, and more of the query.
function pageUrl(base, extra = '') {
  return `${base}?clock=${kClock}&switches=${kSwitches.join('+')}${extra}`;
}

// --- The headless runner ---
// Keys are given as puppeteer key names; the key script spells them its own way.
function scriptOf(keys) {
  const named = { Enter: '{Enter}', Escape: '{Esc}', ArrowUp: '{Up}', ArrowDown: '{Down}',
                  ArrowLeft: '{Left}', ArrowRight: '{Right}', Backspace: '{Backspace}',
                  PageUp: '{PgUp}', PageDown: '{PgDn}' };
  return keys.map((k) => named[k] || (k === '{' ? '{{' : k)).join('');
}
// Runs the keys headless in dir (with the files given, name: path, put there first); the screen
// at the first key wait after the last key (final.png), its text, and the printer's output.
function headless(binary, keys, dir, files = {}) {
  fs.mkdirSync(dir, { recursive: true });
  for (const [name, from] of Object.entries(files)) fs.copyFileSync(from, path.join(dir, name));
  const shots = path.join(dir, 'shots');
  const printer = path.join(dir, 'printer.prn');
  const result = childProcess.spawnSync(binary, ['--headless', '--clock', kClock, '--keys', scriptOf(keys),
    '--screens', shots, '--printer', printer, ...kSwitches], { cwd: dir, encoding: 'utf8' });
  assert.strictEqual(result.status, 0, `headless run failed: ${result.stderr}`);
  return { png: fs.readFileSync(path.join(shots, 'final.png')),
           text: fs.readFileSync(path.join(shots, 'final.txt'), 'utf8'),
           printer: fs.existsSync(printer) ? fs.readFileSync(printer) : Buffer.alloc(0) };
}

// --- The page ---
function watch(page, problems) {
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning') problems.push(`${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
}
// A new page of the context (the browser's default one unless given) at url, once the program
// waits for its first key.
async function openPage(t, url, { context = t.browser, viewport = { width: 800, height: 600 } } = {}) {
  const page = await context.newPage();
  watch(page, t.problems);
  await page.setViewport(viewport);
  await page.goto(url);
  await waitForProgram(page);
  return page;
}
async function waitForProgram(page) {
  await page.waitForFunction('window.stellwright && stellwright.waiting', { timeout: kTimeoutMs });
}
async function reload(page) {
  await page.reload();
  await waitForProgram(page);
}
// Gives the keys as a key script gives them: all of them at once, each reaching the program when
// it next looks for a key; then waits until the program waits for a key again. press(key) types
// one key (a real key event unless given otherwise).
async function type(page, keys, press = (key) => page.keyboard.press(key)) {
  await page.bringToFront();  // a tab in the background runs its timers only now and then
  const waits = await page.evaluate('stellwright.holdKeys = true; stellwright.keyWaits');
  for (const key of keys) await press(key);
  await page.evaluate('stellwright.release()');
  await page.waitForFunction(`(stellwright.waiting && stellwright.keyWaits > ${waits}) || stellwright.ended`,
                             { timeout: kTimeoutMs });
}
// The canvas as shown with blinking text visible (the screenshots' phase).
async function canvasPixels(page) {
  await page.waitForFunction('stellwright.shownPhase === 0', { timeout: kTimeoutMs, polling: 20 });
  return Buffer.from(await page.evaluate(() => {
    // Read through a copy, so that the page's own canvas is never read back.
    const shown = document.getElementById('screen');
    const copy = document.createElement('canvas');
    copy.width = shown.width;
    copy.height = shown.height;
    const context = copy.getContext('2d', { willReadFrequently: true });
    context.drawImage(shown, 0, 0);
    return Array.from(context.getImageData(0, 0, copy.width, copy.height).data);
  }));
}
// A headless PNG (640 x 400) stretched to the page's 640 x 480 as the window stretches it:
// picture row r shows image row (2r + 1) * 400 / 960.
async function stretchedPng(decoder, png) {
  const { rgba } = await decodedPng(decoder, png);
  const out = Buffer.alloc(640 * 480 * 4);
  for (let row = 0; row < 480; ++row) {
    const from = Math.floor((2 * row + 1) * 400 / 960);
    rgba.copy(out, row * 640 * 4, from * 640 * 4, (from + 1) * 640 * 4);
  }
  return out;
}
function differingPixels(a, b) {
  assert.strictEqual(a.length, b.length);
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  }
  return count;
}
// How many pixels of the page's canvas differ from the headless screen of the same keys.
async function differsFromHeadless(t, page, keys, dir, files = {}) {
  const expected = headless(t.binary, keys, path.join(t.work, dir), files);
  return differingPixels(await canvasPixels(page), await stretchedPng(await decoderPage(t), expected.png));
}
// A page of the site's origin for decoding PNG files.
async function decoderPage(t) {
  if (!t.decoder) {
    t.decoder = await t.browser.newPage();
    await t.decoder.goto(`${t.base}page.css`);
  }
  return t.decoder;
}
// Lets the browser put downloads into dir.
async function allowDownloads(browser, dir) {
  fs.mkdirSync(dir, { recursive: true });
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
}
async function waitForDownload(dir, name) {
  const file = path.join(dir, name);
  for (let k = 0; k < 200; ++k) {
    if (fs.existsSync(file) && !fs.existsSync(`${file}.crdownload`)) return fs.readFileSync(file);
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`no download ${name}`);
}
// The page's messages shown now, one text each.
function shownMessages(page) {
  return page.evaluate(() => [...document.querySelectorAll('#messages .message span')].map((m) => m.textContent));
}
// The files on the page's disk, sorted.
function diskFiles(page) {
  return page.evaluate(() => FS.readdir('/disk').filter((n) => n !== '.' && n !== '..').sort());
}

module.exports = {
  kClock, kStartUp, kSwitches, kTimeoutMs, setUp, run, pageUrl, headless, openPage, waitForProgram,
  reload, type, canvasPixels, decodedPng, stretchedPng, differingPixels, differsFromHeadless,
  decoderPage, allowDownloads, waitForDownload, shownMessages, diskFiles,
};
