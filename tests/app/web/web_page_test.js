// The web page in a real browser (Debian's chromium, headless, driven by puppeteer-core through
// real keyboard and mouse events), against the headless runner of the native build:
// - a key script typed into the page shows, at every key wait, the very pixels of the headless
//   runner's screenshot after the same keys at the same clock;
// - S saves a sector that L loads after a reload, also when a later save could not be stored; a file put on the disk through Open file loads;
//   the Printer download after the data menu's A is byte for byte the headless printer file;
//   a Share link opened in a new page has the sector in memory;
// - Q and Y end the program, and the page says so;
// - the page logs no error or warning.
//
// Usage: node web_page_test.js SITE_DIR STELLWRIGHT_BINARY SOURCE_DIR
// Exits 77 (skipped) when the web build, chromium or puppeteer-core is missing.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const kSkip = 77;
const [site, binary, source] = process.argv.slice(2).map((arg) => arg && path.resolve(arg));
function skip(why) {
  console.log(`SKIP: ${why}`);
  process.exit(kSkip);
}
if (!site || !binary || !source) {
  console.error('usage: node web_page_test.js SITE_DIR STELLWRIGHT_BINARY SOURCE_DIR');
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

const kClock = '1989-04-03T09:05:00.00';
const kTimeoutMs = 30000;

// --- A static server for the site, on a free port of 127.0.0.1 ---
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                 '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- The headless runner ---
// Keys are given as puppeteer key names; the key script spells them its own way.
function scriptOf(keys) {
  const named = { Enter: '{Enter}', Escape: '{Esc}', ArrowUp: '{Up}', ArrowDown: '{Down}',
                  ArrowLeft: '{Left}', ArrowRight: '{Right}', Backspace: '{Backspace}' };
  return keys.map((k) => named[k] || (k === '{' ? '{{' : k)).join('');
}
// Runs the keys headless in dir; the screen at the first key wait after the last key
// (final.png), and the printer's output.
function headless(keys, dir, switches) {
  fs.mkdirSync(dir, { recursive: true });
  const shots = path.join(dir, 'shots');
  const result = childProcess.spawnSync(binary, ['--headless', '--clock', kClock, '--keys', scriptOf(keys),
    '--screens', shots, '--printer', path.join(dir, 'printer.prn'), ...switches], { cwd: dir, encoding: 'utf8' });
  assert.strictEqual(result.status, 0, `headless run failed: ${result.stderr}`);
  const printer = path.join(dir, 'printer.prn');
  return { png: fs.readFileSync(path.join(shots, 'final.png')),
           printer: fs.existsSync(printer) ? fs.readFileSync(printer) : Buffer.alloc(0) };
}

// --- The page ---
async function openPage(browser, url, problems) {
  const page = await browser.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn' || m.type() === 'warning') problems.push(`${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(url);
  await page.waitForFunction('window.stellwright && stellwright.waiting', { timeout: kTimeoutMs });
  return page;
}
// Types the keys as a key script types them: all of them at once, each reaching the program
// when it next looks for a key; then waits until the program waits for a key again.
async function type(page, keys) {
  const waits = await page.evaluate('stellwright.holdKeys = true; stellwright.keyWaits');
  for (const key of keys) await page.keyboard.press(key);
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
// A headless PNG (640 x 400) decoded by the browser and stretched to the page's 640 x 480 as the
// window stretches it: picture row r shows image row (2r + 1) * 400 / 960.
// The pixels of a PNG file (RGBA, row by row) and its size, as the browser decodes it.
async function decodedPng(decoder, png) {
  const { width, height, data } = await decoder.evaluate(async (base64) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return {
      width: bitmap.width,
      height: bitmap.height,
      data: Array.from(context.getImageData(0, 0, bitmap.width, bitmap.height).data),
    };
  }, png.toString('base64'));
  return { width, height, rgba: Buffer.from(data) };
}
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
async function waitForDownload(dir, name) {
  const file = path.join(dir, name);
  for (let k = 0; k < 200; ++k) {
    if (fs.existsSync(file) && !fs.existsSync(`${file}.crdownload`)) return fs.readFileSync(file);
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`no download ${name}`);
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'stellwright-web-test-'));
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await browserDriver.launch();
  const problems = [];
  let failures = 0;
  const check = (ok, what) => {
    console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
    if (!ok) ++failures;
  };
  try {
    const downloads = path.join(work, 'downloads');
    fs.mkdirSync(downloads);
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    {
      // confirm() of the Files dialog's Delete is answered yes.
      browser.on('targetcreated', async (target) => {
        const created = await target.page();
        if (created) created.on('dialog', (dialog) => dialog.accept());
      });
    }
    const decoder = await browser.newPage();
    await decoder.goto(`${base}page.css`);  // a page of the same origin, for decoding PNGs
    const switches = ['S'];
    const url = `${base}?clock=${kClock}&switches=${switches.join('+')}`;

    // 1. The key script, compared at its checkpoints (after the keys up to each).
    const startUp = [' ', 'C', 'N', 'Enter', 'Enter'];
    const steps = [
      ['start-up', startUp],
      ['generating', ['G']],
      ['generated', ['Enter']],
      ['menu', ['Enter']],
      ['view', ['V', ' ']],
      ['view-moved', ['ArrowRight', 'ArrowRight', 'ArrowDown']],
      ['view-system', ['ArrowLeft', 'ArrowLeft', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown']],
      ['zoom-menu', ['Enter', 'Z']],
      ['selection', ['Z']],
      ['coordinates', ['C']],
      ['zoomed', ['0', '5', 'Enter']],
      ...[2, 3, 4, 5, 6, 7, 8, 9].map((n) => [`body-${n}`, ['Enter']]),
      ['zoom-end', ['Enter']],
      ['data-menu', ['D']],
      ['analysis', ['B']],
    ];
    let page = await openPage(browser, url, problems);
    const typed = [];
    let last = null;
    for (const [name, keys] of steps) {
      await type(page, keys);
      typed.push(...keys);
      const expected = headless(typed, path.join(work, `script-${name}`), switches);
      last = expected;
      const differ = differingPixels(await canvasPixels(page), await stretchedPng(decoder, expected.png));
      check(differ === 0, `${name}: ${differ} pixels differ from the headless screen`);
    }
    // The Screenshot button gives a PNG file with the pixels of the headless screenshot (the
    // files' bytes differ: the page writes RGB, the native program palette PNG files).
    await page.click('#screenshot');
    const shot = await waitForDownload(downloads, 'stellwright-001.png');
    const [shotPixels, headlessPixels] = [await decodedPng(decoder, shot), await decodedPng(decoder, last.png)];
    check(shotPixels.width === 640 && shotPixels.height === 400 && headlessPixels.width === 640 &&
          headlessPixels.height === 400 && differingPixels(shotPixels.rgba, headlessPixels.rgba) === 0,
          `Screenshot: the PNG file shows the headless screenshot's pixels (${shot.length} bytes)`);
    await page.close();

    // 2. S saves; after a reload L loads it; the chart is the headless one of the same keys.
    const saveKeys = [...startUp, 'G', 'Enter', 'Enter', 'S', 'W', 'E', 'B', 'Enter'];
    page = await openPage(browser, url, problems);
    await type(page, saveKeys);
    const saved = await page.evaluate(() => FS.readdir('/disk').includes('WEB.SEC'));
    check(saved, 'S wrote WEB.SEC on the page\'s disk');
    // Files: the saved file downloads as the headless save wrote it.
    const headlessDisk = path.join(work, 'persistence');
    headless(saveKeys, headlessDisk, switches);
    await page.click('#files');
    await page.click('#files-dialog tbody button');  // the first file's Download: WEB.SEC
    const savedFile = await waitForDownload(downloads, 'WEB.SEC');
    check(Buffer.compare(savedFile, fs.readFileSync(path.join(headlessDisk, 'WEB.SEC'))) === 0,
          'Files: WEB.SEC downloads as the headless S wrote it');
    await page.keyboard.press('Escape');
    // The browser's storage refuses the next save (no room left): the page says so, and the
    // sector saved before is what a reload finds.
    await page.evaluate(() => {
      FS.syncfs = (populate, done) => setTimeout(() => done(new DOMException('no room', 'QuotaExceededError')), 0);
    });
    await type(page, ['G', 'Enter', 'Enter', 'S', 'W', 'E', 'B', 'Enter']);
    const refused = await page.evaluate(() => !document.getElementById('message').hidden &&
                                              document.getElementById('message').textContent);
    check(/no room left/.test(refused || ''), `a refused save is reported on the page (${refused})`);
    await page.reload();
    await page.waitForFunction('window.stellwright && stellwright.waiting', { timeout: kTimeoutMs });
    const loadKeys = [...startUp, 'L', 'W', 'E', 'B', 'Enter', 'Enter', 'V', ' '];
    await type(page, loadKeys);
    const loaded = headless(loadKeys, headlessDisk, switches);
    let differ = differingPixels(await canvasPixels(page), await stretchedPng(decoder, loaded.png));
    check(differ === 0, `reload and L: the chart of the saved sector (${differ} pixels differ)`);
    await page.close();

    // 3. Open file puts files on the disk; L loads them; the data menu's A prints every system,
    //    and the Printer download is the headless printer's file.
    const uploads = path.join(work, 'uploads');
    fs.mkdirSync(uploads);
    for (const ext of ['SEC', 'DOC']) fs.copyFileSync(path.join(source, 'data', `SAMPLE.${ext}`), path.join(uploads, `UPLOADED.${ext}`));
    page = await openPage(browser, url, problems);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open-file')]);
    await chooser.accept([path.join(uploads, 'UPLOADED.SEC'), path.join(uploads, 'UPLOADED.DOC')]);
    await page.waitForFunction(() => FS.readdir('/disk').includes('UPLOADED.DOC'), { timeout: kTimeoutMs });
    const uploadKeys = [...startUp, 'L', 'U', 'P', 'L', 'O', 'A', 'D', 'E', 'D', 'Enter', 'Enter', 'V', ' '];
    await type(page, uploadKeys);
    const headlessUpload = path.join(work, 'upload');
    fs.mkdirSync(headlessUpload);
    for (const ext of ['SEC', 'DOC']) fs.copyFileSync(path.join(uploads, `UPLOADED.${ext}`), path.join(headlessUpload, `UPLOADED.${ext}`));
    const uploaded = headless(uploadKeys, headlessUpload, switches);
    differ = differingPixels(await canvasPixels(page), await stretchedPng(decoder, uploaded.png));
    check(differ === 0, `Open file and L: the chart of the uploaded sector (${differ} pixels differ)`);

    const printKeys = ['Enter', 'D', 'A', 'Enter'];
    await type(page, printKeys);
    fs.mkdirSync(path.join(work, 'print'));
    for (const ext of ['SEC', 'DOC']) fs.copyFileSync(path.join(uploads, `UPLOADED.${ext}`), path.join(work, 'print', `UPLOADED.${ext}`));
    const printedAgain = headless([...uploadKeys, ...printKeys], path.join(work, 'print'), switches);
    await page.click('#printer');
    await page.click('#printer-download');
    const download = await waitForDownload(downloads, 'LPT1.PRN');
    check(printedAgain.printer.length > 0 && Buffer.compare(download, printedAgain.printer) === 0,
          `Printer download after D A: ${download.length} bytes, the headless printer ${printedAgain.printer.length} bytes`);
    await page.keyboard.press('Escape');  // closes the dialog

    // 4. Share: a link that holds the sector in memory; a new page opened from it has the sector.
    await page.click('#share');
    await page.waitForFunction(() => document.getElementById('share-link').value.includes('#sector='), { timeout: kTimeoutMs });
    const link = await page.evaluate(() => document.getElementById('share-link').value);
    await page.keyboard.press('Escape');  // closes the dialog
    check(link.length < 2000, `the share link is short (${link.length} characters)`);
    const shared = await openPage(browser, link, problems);
    await type(shared, [...startUp, 'V', ' ']);
    const sharedExpected = headless(uploadKeys, headlessUpload, switches);
    differ = differingPixels(await canvasPixels(shared), await stretchedPng(decoder, sharedExpected.png));
    check(differ === 0, `the shared link shows the same sector (${differ} pixels differ)`);
    // Quitting ends the program; the page says so and offers to start again.
    await type(shared, ['Enter', 'Q', 'Y']);
    const ended = await shared.evaluate(() => stellwright.ended && !document.getElementById('ended').hidden);
    check(ended, 'Q and Y end the program and the page offers to start again');
    await shared.close();

    // Files: Delete removes a file from the disk, and from the browser's storage.
    await page.click('#files');
    const rows = await page.$$eval('#files-dialog tbody tr', (all) => all.map((r) => r.cells[0].textContent));
    const row = rows.indexOf('UPLOADED.DOC');
    assert(row >= 0, `Files lists ${rows.join(' ')}`);
    const buttons = await page.$$('#files-dialog tbody tr');
    await (await buttons[row].$$('button'))[1].click();
    await page.waitForFunction(() => !FS.readdir('/disk').includes('UPLOADED.DOC'), { timeout: kTimeoutMs });
    await page.keyboard.press('Escape');
    await page.reload();
    await page.waitForFunction('window.stellwright && stellwright.waiting', { timeout: kTimeoutMs });
    const afterDelete = await page.evaluate(() => FS.readdir('/disk').sort().join(' '));
    check(afterDelete.includes('UPLOADED.SEC') && !afterDelete.includes('UPLOADED.DOC'),
          `Files: Delete removed UPLOADED.DOC for good (the disk holds ${afterDelete})`);
    await page.close();
  } finally {
    await browser.close();
    server.close();
  }
  check(problems.length === 0, `no console errors or warnings${problems.length ? `: ${problems.join('; ')}` : ''}`);
  if (failures === 0) fs.rmSync(work, { recursive: true, force: true });
  else console.log(`the runs are kept in ${work}`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
