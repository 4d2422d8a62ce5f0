// The 3-D view's figures, measured in Debian's chromium (headless, WebGL from SwiftShader, its
// software GPU) over a sector with a system in each of its 100 cells (the sample's records placed
// in every cell, heights spread over 0 to 9), at the view's size in the atlas (640 x 400):
// - the frame time while turning, one degree a frame: the view's drawing with the GPU's work
//   waited for (a pixel read back) each frame, and the frames the page shows in a second when turning at
//   every animation frame (at 60 Hz, and with the frame rate unlimited);
// - the time from navigation to the first frame;
// - the size of the files: the view's own, three.js, the data in the page (raw and gzip).
//
// Usage: node view_bench.js SECTOR_VIEW_DATA SOURCE_DIR [THREE_JS] [RUNS]
// A measurement, not a test: it prints the figures (medians of RUNS runs, default 5).
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { pathToFileURL } = require('url');

const [tool, source, threeArg, runsText] = process.argv.slice(2).map((a, i) => (i < 3 && a ? path.resolve(a) : a));
const three = threeArg || '/usr/share/javascript/three/three.min.js';
const runs = Number(runsText || 5);
const { launch } = require(path.join(source, 'tools/browser/chromium.js'));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// --- The page: every cell of the sector holds one of the sample's records ---
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'stellwright-view-bench-'));
process.on('exit', () => fs.rmSync(site, { recursive: true, force: true }));
const sample = fs.readFileSync(path.join(source, 'data/SAMPLE.SEC'), 'latin1').split(/\r?\n/)
  .filter((line) => line.trim().length > 3);
const records = [];
for (let x = 0; x < 10; x += 1) {
  for (let y = 0; y < 10; y += 1) {
    const record = sample[(10 * x + y) % sample.length];
    records.push(`${x}${y}${(3 * x + 7 * y) % 10}${record.slice(3)}`);
  }
}
fs.writeFileSync(path.join(site, 'FULL.SEC'), `${records.join('\r\n')}\r\n`, 'latin1');
const result = childProcess.spawnSync(tool, [path.join(site, 'FULL.SEC'), '--links', '--title', 'FULL'],
  { encoding: 'utf8' });
if (result.status !== 0) throw new Error(`sector_view_data: ${result.stderr}`);
const data = result.stdout.trim();
fs.copyFileSync(three, path.join(site, 'three.min.js'));
for (const file of ['sector-view.js', 'sector-view.css']) {
  fs.copyFileSync(path.join(source, 'src/view3d/page', file), path.join(site, file));
}
fs.writeFileSync(path.join(site, 'index.html'), `<!DOCTYPE html><html><head><meta charset="utf-8">
<link rel="stylesheet" href="sector-view.css"></head><body>
<div class="sector-view"><script type="application/json" class="sector-view-data">${data}</script></div>
<script src="three.min.js"></script><script src="sector-view.js"></script></body></html>`);
const url = pathToFileURL(path.join(site, 'index.html')).href;

async function turning(page) {
  return page.evaluate(() => {
    const view = window.sectorView;
    const gl = view.canvas.getContext('webgl');
    const pixel = new Uint8Array(4);
    const start = view.angles();
    const times = [];
    for (let i = 0; i < 360; i += 1) {
      const t0 = performance.now();
      view.turnTo(start.yaw + i + 1, start.pitch);
      // chromium's gl.finish returns before the GPU is done; reading a pixel waits for it
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      times.push(performance.now() - t0);
    }
    times.sort((a, b) => a - b);
    return { median: times[180], p95: times[342], max: times[359] };
  });
}

// Turns a degree at every animation frame for two seconds: the frames shown in a second.
async function framesPerSecond(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const view = window.sectorView;
    const start = performance.now();
    let frames = 0;
    const step = (now) => {
      view.turnTo(view.angles().yaw + 1, view.angles().pitch);
      frames += 1;
      if (now - start < 2000) requestAnimationFrame(step);
      else resolve((frames * 1000) / (now - start));
    };
    requestAnimationFrame(step);
  }));
}

async function measure(args) {
  const browser = await launch({ webgl: true, viewport: { width: 680, height: 560 }, args });
  const out = { frame: [], p95: [], max: [], fps: [], first: [] };
  try {
    const page = await browser.newPage();
    for (let r = 0; r < runs; r += 1) {
      const t0 = Date.now();
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForFunction(() => window.sectorView && window.sectorView.frames() > 0, { polling: 'raf' });
      out.first.push(Date.now() - t0);
      const systems = await page.evaluate(() => window.sectorView.systems().length);
      if (systems !== 100) throw new Error(`the view drew ${systems} systems`);
      // The frames shown first: the frames drawn back to back below leave the compositor behind.
      out.fps.push(await framesPerSecond(page));
      const t = await turning(page);
      out.frame.push(t.median);
      out.p95.push(t.p95);
      out.max.push(t.max);
    }
  } finally {
    await browser.close();
  }
  return out;
}

function size(file) {
  const bytes = fs.readFileSync(file);
  return `${(bytes.length / 1024).toFixed(1)} KB raw, ${(zlib.gzipSync(bytes, { level: 9 }).length / 1024).toFixed(1)} KB gzip`;
}

(async () => {
  const capped = await measure([]);
  const free = await measure(['--disable-frame-rate-limit', '--disable-gpu-vsync']);
  const routes = JSON.parse(data).routes.length;
  const rows = [
    [`Frame while turning (100 systems, ${routes} routes; drawing and the GPU's work), median`, `${median(capped.frame).toFixed(2)} ms`],
    ['  the same, 95th percentile and slowest of 360', `${median(capped.p95).toFixed(2)} ms, ${median(capped.max).toFixed(2)} ms`],
    ['Frames shown a second while turning, 60 Hz', `${median(capped.fps).toFixed(1)}`],
    ['Frames shown a second while turning, frame rate unlimited', `${median(free.fps).toFixed(1)} (${(1000 / median(free.fps)).toFixed(2)} ms a frame)`],
    ['Navigation to the first frame', `${median(capped.first)} ms`],
    ['sector-view.js', size(path.join(site, 'sector-view.js'))],
    ['sector-view.css', size(path.join(site, 'sector-view.css'))],
    ['three.min.js (libjs-three)', size(path.join(site, 'three.min.js'))],
    ['The data of the 100-system sector in the page', `${(data.length / 1024).toFixed(1)} KB raw, ${(zlib.gzipSync(data).length / 1024).toFixed(1)} KB gzip`],
  ];
  console.log(`| Figure (median of ${runs} runs) | Value |\n|---|---|`);
  for (const [what, value] of rows) console.log(`| ${what} | ${value} |`);
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
