// The web page offline and installed (Debian's chromium, headless, on a copy of the site):
// - after one visit the service worker keeps every file of the page, and the browser finds the
//   page installable (a web manifest with its icons);
// - with the server gone and the browser offline the page reloads, plays (G) and saves, and the
//   saved file is there after another reload;
// - a new build served (a file changed, the service worker written again as the build writes
//   it): the browser takes the new files, drops the old ones, and the page says a new version is
//   there; offline again, the page runs on the new files.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const d = require('./page_driver');

const env = d.setUp('web_offline_test.js');

// The version and the files in the site's service worker.
function serviceWorker(site) {
  const text = fs.readFileSync(path.join(site, 'service-worker.js'), 'utf8');
  return { version: /const kVersion = '([0-9a-f]+)'/.exec(text)[1],
           files: JSON.parse(/const kFiles = (\[.*\]);/.exec(text)[1].replace(/'/g, '"')) };
}
// What the page's caches hold: the cache names and, for the one cache, its files.
function cached(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const files = names.length ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname.slice(1)) : [];
    return { names, files: files.sort() };
  });
}
async function cachedText(page, file) {
  return page.evaluate(async (f) => {
    const names = await caches.keys();
    const hit = await (await caches.open(names[0])).match(f);
    return hit ? hit.text() : null;
  }, file);
}

d.run(env, async (t) => {
  // The browser's own context: a context of its own would be a private window, where nothing
  // installs.
  const page = await d.openPage(t, d.pageUrl(t.base));
  await page.waitForFunction('navigator.serviceWorker.controller !== null', { timeout: d.kTimeoutMs });
  const first = serviceWorker(t.site);
  await page.waitForFunction((n) => caches.keys().then((k) => k.length === 1 && k[0] === `stellwright-${n}`), { timeout: d.kTimeoutMs }, first.version);
  const kept = await cached(page);
  t.check(JSON.stringify(kept.files) === JSON.stringify([...first.files].sort()) && first.files.includes('stellwright.wasm'),
          `after one visit every file of the page is kept (${kept.names.join(' ')}: ${kept.files.length} files)`);

  // Installable: the browser finds nothing missing, and the manifest's icons are there.
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  t.check(installabilityErrors.length === 0, `installable (${JSON.stringify(installabilityErrors)})`);
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    return Promise.all(manifest.icons.map(async (icon) => {
      const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
      return `${icon.sizes}=${bitmap.width}x${bitmap.height}`;
    }));
  });
  t.check(icons.length >= 2 && icons.every((i) => i.split('=')[0] === i.split('=')[1]), `the manifest's icons (${icons.join(' ')})`);

  // The network gone: the server stops and the browser is offline.
  const port = t.server.address().port;
  t.server.closeAllConnections();
  t.server.close();
  await page.setOfflineMode(true);
  await d.reload(page);
  await d.type(page, [...d.kStartUp, 'G', 'Enter', 'Enter', 'S', ...'OFFLINE', 'Enter']);
  t.check(/^\d+ systems in memory/m.test(await page.evaluate('stellwright.screenText')) &&
          (await d.diskFiles(page)).includes('OFFLINE.SEC'), 'offline: the page reloads, G generates and S saves');
  await d.reload(page);
  t.check((await d.diskFiles(page)).includes('OFFLINE.SEC'), 'offline: the saved file is there after another reload');

  // A new build: a file changes and the build writes its service worker again.
  fs.appendFileSync(path.join(t.site, 'page.css'), '/* a new build */\n');
  childProcess.execFileSync('cmake', [`-DSITE=${t.site}`, `-DTEMPLATE=${path.join(t.source, 'src/app/web/page/service-worker.js.in')}`,
    '-P', path.join(t.source, 'src/app/web/service_worker.cmake')]);
  const second = serviceWorker(t.site);
  t.check(second.version !== first.version, `the new build has a service worker of its own (${first.version} → ${second.version})`);
  const server = await env.server.serve(t.site, { port });
  try {
    await page.setOfflineMode(false);
    await d.reload(page);
    await page.waitForFunction((n) => caches.keys().then((k) => k.length === 1 && k[0] === `stellwright-${n}`), { timeout: d.kTimeoutMs }, second.version);
    t.check(/a new build/.test(await cachedText(page, 'page.css')), 'the new build\'s files replace the old ones in the cache');
    await page.waitForFunction('document.querySelectorAll("#messages .message").length > 0', { timeout: d.kTimeoutMs });
    const said = (await d.shownMessages(page)).join(' | ');
    t.check(/A new version of Stellwright is here/.test(said), `the page says a new version is there (${said})`);
  } finally {
    server.closeAllConnections();
    server.close();
  }
  await page.setOfflineMode(true);
  await d.reload(page);
  const css = await page.evaluate(async () => (await fetch('page.css')).text());
  t.check(/a new build/.test(css), 'offline again, the page runs on the new build\'s files');
}, { site: (work) => {
  const copy = path.join(work, 'site');
  fs.cpSync(env.site, copy, { recursive: true });
  return copy;
} });
