// The web page's figures, measured in Debian's chromium (headless) against the native build:
// - the time from navigation to the first screen (the disclaimer drawn in the canvas), at the
//   first visit and at the later ones (the files then come from the page's service worker);
// - the zoom of a whole sector: the data menu's A, which zooms into every system of the sample
//   sector and prints it, in the page and in the native headless runner (release build); in the
//   page until the program waits for a key again, and until the printer's file is also in the
//   browser's storage;
// - the download: every file of the site, raw and gzip-compressed, and those loaded before the
//   first screen;
// - the tab's main thread at an idle key wait (the main menu), as a share of one core.
//
// Usage: node page_bench.js SITE_DIR NATIVE_STELLWRIGHT SOURCE_DIR [RUNS], e.g. from the project's
// folder: node bench/web/page_bench.js build/web/site build/release/bin/stellwright .
// A measurement, not a test: it prints the figures (medians of RUNS runs, default 5).
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

// The folders and the binary as given, from the current folder (the README runs it from the
// project's folder with relative paths).
const [site, binary, source] = process.argv.slice(2, 5).map((arg) => arg && path.resolve(arg));
if (!site || !binary || !source) {
  console.error('usage: node page_bench.js SITE_DIR NATIVE_STELLWRIGHT SOURCE_DIR [RUNS]');
  process.exit(2);
}
const runs = Number(process.argv[5] || 5);
const { launch } = require(path.join(source, 'tools/browser/chromium.js'));
const { serve } = require(path.join(source, 'tools/web_server.js'));
const kClock = '1989-04-03T09:05:00.00';
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function waitForKeyWait(page, after) {
  await page.waitForFunction(`stellwright.waiting && stellwright.keyWaits > ${after}`, { timeout: 120000, polling: 'raf' });
}
async function type(page, keys) {
  const waits = await page.evaluate('stellwright.holdKeys = true; stellwright.keyWaits');
  for (const key of keys) await page.keyboard.press(key);
  const start = await page.evaluate('stellwright.release()');
  await waitForKeyWait(page, waits);
  return { program: (await page.evaluate('stellwright.lookedMs')) - start,
           withSync: (await page.evaluate('stellwright.waitStartedMs')) - start };
}

async function main() {
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/?clock=${kClock}&switches=S`;
  const browser = await launch();
  const figures = {};
  try {
    // First screen.
    const first = [];
    for (let k = 0; k < runs; ++k) {
      const page = await browser.newPage();
      await page.setViewport({ width: 1024, height: 768 });
      await page.goto(url);
      await page.waitForFunction('window.stellwright && stellwright.firstScreenMs !== null', { timeout: 60000, polling: 'raf' });
      first.push(await page.evaluate('stellwright.firstScreenMs'));
      await page.close();
    }
    // The first visit fetches every file; the later ones take them from the service worker.
    figures.firstScreenFirstVisitMs = first[0];
    figures.firstScreenMs = median(first.slice(1).length ? first.slice(1) : first);

    // The zoom of a whole sector.
    const startUp = [' ', 'C', 'N', 'Enter', 'Enter'];
    const load = ['L', 'S', 'A', 'M', 'P', 'L', 'E', 'Enter', 'Enter'];
    const print = ['D', 'A', 'Enter'];
    const inPage = [];
    let idle = null;
    for (let k = 0; k < runs; ++k) {
      const page = await browser.newPage();
      await page.setViewport({ width: 1024, height: 768 });
      await page.goto(url);
      await waitForKeyWait(page, 0);
      await type(page, [...startUp, ...load]);
      if (k === 0) {
        // Idle at the main menu: the main thread's busy time over ten seconds.
        const cdp = await page.createCDPSession();
        await cdp.send('Performance.enable');
        const busy = async () => {
          const { metrics } = await cdp.send('Performance.getMetrics');
          return metrics.find((m) => m.name === 'TaskDuration').value;
        };
        const before = await busy();
        const wallBefore = Date.now();
        await new Promise((r) => setTimeout(r, 10000));
        idle = (await busy() - before) / ((Date.now() - wallBefore) / 1000);
      }
      inPage.push(await type(page, print));
      if (k === 0) figures.printFileBytes = await page.evaluate(() => FS.stat('/disk/LPT1.PRN').size);
      await page.close();
    }
    figures.zoomSectorPageMs = median(inPage.map((t) => t.program));
    figures.zoomSectorPageWithStorageMs = median(inPage.map((t) => t.withSync));
    const native = [];
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'stellwright-bench-'));
    const keys = (list) => list.map((k) => (k === 'Enter' ? '{Enter}' : k)).join('');
    const time = (list) => {
      const start = process.hrtime.bigint();
      childProcess.execFileSync(binary, ['--headless', '--clock', kClock, '--keys', keys(list), '--printer',
        path.join(work, 'out.prn'), 'S'], { cwd: work });
      return Number(process.hrtime.bigint() - start) / 1e6;
    };
    // The native zoom is the difference of two runs of a few milliseconds each, so it takes more
    // pairs than the page for a steady median.
    for (let k = 0; k < Math.max(runs, 25); ++k) {
      native.push(time([...startUp, ...load, ...print]) - time([...startUp, ...load]));
    }
    fs.rmSync(work, { recursive: true, force: true });
    figures.zoomSectorNativeMs = median(native);
    figures.zoomRatio = figures.zoomSectorPageMs / figures.zoomSectorNativeMs;
    figures.idleCoreShare = idle;
  } finally {
    await browser.close();
    server.close();
  }

  // The download: every file of the site (what the first visit fetches, the service worker
  // keeping it all), and those the page loads before its first screen.
  const list = (dir, prefix = '') => fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => (e.isDirectory()
    ? list(path.join(dir, e.name), `${prefix}${e.name}/`) : [`${prefix}${e.name}`]));
  const sizes = {};
  const totals = { firstScreen: { raw: 0, gzip: 0 }, site: { raw: 0, gzip: 0 } };
  for (const name of list(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    sizes[name] = { raw: bytes.length, gzip: packed };
    const parts = /^(index\.html|page.*\.(js|css)|stellwright\.(js|wasm|data))$/.test(name) ? ['firstScreen', 'site'] : ['site'];
    for (const part of parts) {
      totals[part].raw += bytes.length;
      totals[part].gzip += packed;
    }
  }
  figures.download = { files: sizes, ...totals };
  console.log(JSON.stringify(figures, null, 2));
}

main().catch((e) => { console.error(e); process.exit(1); });
