// Starts Debian's chromium headless for the browser tests, through puppeteer-core.
//
// The browser is the one named by STELLWRIGHT_CHROMIUM, else the first chromium on PATH. It runs
// with a fresh profile and without any background traffic (the test machines have no network).
// The sandbox is turned off only when running as root, where chromium refuses to start with it.
// With { webgl: true } pages get WebGL from SwiftShader, chromium's software GPU, which then also
// composites the page (with the GPU turned off, chromium warns on the console about reading
// every WebGL frame back); { webgl: false } turns WebGL off.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

function findChromium() {
  if (process.env.STELLWRIGHT_CHROMIUM) return process.env.STELLWRIGHT_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) {
        // not here
      }
    }
  }
  return null;
}

async function launch(options = {}) {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('chromium not found (install it or set STELLWRIGHT_CHROMIUM)');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'stellwright-chromium-'));
  const gpu = options.webgl === true
    ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader']
    : ['--disable-gpu', ...(options.webgl === false ? ['--disable-webgl'] : [])];
  const args = [
    '--headless', ...gpu, '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, ...(options.args || []),
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath, args, headless: true, defaultViewport: options.viewport || null,
  });
  browser.on('disconnected', () => {
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
    } catch (e) {
      // chromium's last writes may still be landing; the folder is in the temporary directory
    }
  });
  return browser;
}

// What the page shows in its viewport, as pixels: { width, height, rgb(x, y) } with rgb giving
// [r, g, b] of the CSS pixel (x, y) (the viewport at device scale 1). The screenshot is decoded by
// the browser itself, in a blank page of its own, so that the page under test logs nothing more.
async function viewportPixels(page) {
  const png = await page.screenshot({ captureBeyondViewport: false });
  const decoder = await page.browser().newPage();
  try {
    const { width, height, data } = await decoder.evaluate(async (base64) => {
      const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
      const bitmap = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      return { width: bitmap.width, height: bitmap.height, data: Array.from(pixels) };
    }, Buffer.from(png).toString('base64'));
    const rgba = Buffer.from(data);
    const rgb = (x, y) => {
      const i = (Math.round(y) * width + Math.round(x)) * 4;
      return [rgba[i], rgba[i + 1], rgba[i + 2]];
    };
    return { width, height, rgb, png };
  } finally {
    await decoder.close();
    await page.bringToFront();  // a page behind another gets no animation frames
  }
}

module.exports = { launch, findChromium, viewportPixels };
