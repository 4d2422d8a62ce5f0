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

module.exports = { launch, findChromium };
