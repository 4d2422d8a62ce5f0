// The web page in a real browser (Debian's chromium, headless, driven by puppeteer-core through
// real keyboard and mouse events), against the headless runner of the native build:
// - a key script typed into the page shows, at every key wait, the very pixels of the headless
//   runner's screenshot after the same keys at the same clock;
// - S saves a sector that L loads after a reload, also when a later save could not be stored; a
//   file put on the disk through Open file loads; the Printer download after the data menu's A is
//   byte for byte the headless printer file; a Share link opened in a new page has the sector in
//   memory; Files deletes a file for good;
// - Q and Y end the program, and the page says so;
// - the page logs no error or warning.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const d = require('./page_driver');

const env = d.setUp('web_page_test.js');

async function keyScript(t) {
  // The key script, compared at its checkpoints (after the keys up to each).
  const steps = [
    ['start-up', d.kStartUp],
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
  const page = await d.openPage(t, d.pageUrl(t.base));
  const typed = [];
  for (const [name, keys] of steps) {
    await d.type(page, keys);
    typed.push(...keys);
    const differ = await d.differsFromHeadless(t, page, typed, `script-${name}`);
    check(t, differ === 0, `${name}: ${differ} pixels differ from the headless screen`);
  }
  // The Screenshot button gives a PNG file with the pixels of the headless screenshot (the
  // files' bytes differ: the page writes RGB, the native program palette PNG files).
  await page.click('#screenshot');
  const shot = await d.waitForDownload(t.downloads, 'stellwright-001.png');
  const last = d.headless(t.binary, typed, path.join(t.work, 'script-analysis'));
  const decoder = await d.decoderPage(t);
  const [shotPixels, headlessPixels] = [await d.decodedPng(decoder, shot), await d.decodedPng(decoder, last.png)];
  check(t, shotPixels.width === 640 && shotPixels.height === 400 && headlessPixels.width === 640 &&
        headlessPixels.height === 400 && d.differingPixels(shotPixels.rgba, headlessPixels.rgba) === 0,
        `Screenshot: the PNG file shows the headless screenshot's pixels (${shot.length} bytes)`);
  await page.close();
}

async function saveAndLoad(t) {
  // S saves; after a reload L loads it; the chart is the headless one of the same keys.
  const saveKeys = [...d.kStartUp, 'G', 'Enter', 'Enter', 'S', 'W', 'E', 'B', 'Enter'];
  const page = await d.openPage(t, d.pageUrl(t.base));
  await d.type(page, saveKeys);
  check(t, (await d.diskFiles(page)).includes('WEB.SEC'), 'S wrote WEB.SEC on the page\'s disk');
  // Files: the saved file downloads as the headless save wrote it.
  const headlessDisk = path.join(t.work, 'persistence');
  d.headless(t.binary, saveKeys, headlessDisk);
  await page.click('#files');
  await page.click('#files-dialog tbody button');  // the first file's Download: WEB.SEC
  const savedFile = await d.waitForDownload(t.downloads, 'WEB.SEC');
  check(t, Buffer.compare(savedFile, fs.readFileSync(path.join(headlessDisk, 'WEB.SEC'))) === 0,
        'Files: WEB.SEC downloads as the headless S wrote it');
  await page.keyboard.press('Escape');
  // The browser's storage refuses the next save (no room left): the page says so, and the
  // sector saved before is what a reload finds.
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = () => { throw new DOMException('no room', 'QuotaExceededError'); };
  });
  await d.type(page, ['G', 'Enter', 'Enter', 'S', 'W', 'E', 'B', 'Enter']);
  const refused = (await d.shownMessages(page)).join(' | ');
  check(t, /no room left/.test(refused), `a refused save is reported on the page (${refused})`);
  await d.reload(page);
  const loadKeys = [...d.kStartUp, 'L', 'W', 'E', 'B', 'Enter', 'Enter', 'V', ' '];
  await d.type(page, loadKeys);
  const differ = await d.differsFromHeadless(t, page, loadKeys, 'persistence');
  check(t, differ === 0, `reload and L: the chart of the saved sector (${differ} pixels differ)`);
  await page.close();
}

async function uploadPrintShare(t) {
  // Open file puts files on the disk; L loads them; the data menu's A prints every system, and the
  // Printer download is the headless printer's file.
  const uploads = path.join(t.work, 'uploads');
  fs.mkdirSync(uploads);
  const files = {};
  for (const ext of ['SEC', 'DOC']) {
    files[`UPLOADED.${ext}`] = path.join(uploads, `UPLOADED.${ext}`);
    fs.copyFileSync(path.join(t.source, 'data', `SAMPLE.${ext}`), files[`UPLOADED.${ext}`]);
  }
  let page = await d.openPage(t, d.pageUrl(t.base));
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open-file')]);
  await chooser.accept(Object.values(files));
  await page.waitForFunction(() => FS.readdir('/disk').includes('UPLOADED.DOC'), { timeout: d.kTimeoutMs });
  const uploadKeys = [...d.kStartUp, 'L', 'U', 'P', 'L', 'O', 'A', 'D', 'E', 'D', 'Enter', 'Enter', 'V', ' '];
  await d.type(page, uploadKeys);
  let differ = await d.differsFromHeadless(t, page, uploadKeys, 'upload', files);
  check(t, differ === 0, `Open file and L: the chart of the uploaded sector (${differ} pixels differ)`);

  const printKeys = ['Enter', 'D', 'A', 'Enter'];
  await d.type(page, printKeys);
  const printed = d.headless(t.binary, [...uploadKeys, ...printKeys], path.join(t.work, 'print'), files);
  await page.click('#printer');
  await page.click('#printer-download');
  const download = await d.waitForDownload(t.downloads, 'LPT1.PRN');
  check(t, printed.printer.length > 0 && Buffer.compare(download, printed.printer) === 0,
        `Printer download after D A: ${download.length} bytes, the headless printer ${printed.printer.length} bytes`);
  await page.keyboard.press('Escape');  // closes the dialog

  // Share: a link that holds the sector in memory; a new page opened from it has the sector.
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('share-link').value.includes('#sector='), { timeout: d.kTimeoutMs });
  const link = await page.evaluate(() => document.getElementById('share-link').value);
  await page.keyboard.press('Escape');  // closes the dialog
  check(t, link.length < 2000, `the share link is short (${link.length} characters)`);
  const shared = await d.openPage(t, link);
  await d.type(shared, [...d.kStartUp, 'V', ' ']);
  differ = await d.differsFromHeadless(t, shared, uploadKeys, 'upload', files);
  check(t, differ === 0, `the shared link shows the same sector (${differ} pixels differ)`);
  // Quitting ends the program; the page says so and offers to start again.
  await d.type(shared, ['Enter', 'Q', 'Y']);
  const ended = await shared.evaluate(() => stellwright.ended && !document.getElementById('ended').hidden);
  check(t, ended, 'Q and Y end the program and the page offers to start again');
  await shared.close();

  // Files: Delete removes a file from the disk, and from the browser's storage.
  await page.click('#files');
  const rows = await page.$$eval('#files-dialog tbody tr', (all) => all.map((r) => r.cells[0].textContent));
  const row = rows.indexOf('UPLOADED.DOC');
  assert(row >= 0, `Files lists ${rows.join(' ')}`);
  const buttons = await page.$$('#files-dialog tbody tr');
  await (await buttons[row].$$('button'))[1].click();
  await page.waitForFunction(() => !FS.readdir('/disk').includes('UPLOADED.DOC'), { timeout: d.kTimeoutMs });
  await page.keyboard.press('Escape');
  await d.reload(page);
  const afterDelete = (await d.diskFiles(page)).join(' ');
  check(t, afterDelete.includes('UPLOADED.SEC') && !afterDelete.includes('UPLOADED.DOC'),
        `Files: Delete removed UPLOADED.DOC for good (the disk holds ${afterDelete})`);
  await page.close();
}

function check(t, ok, what) {
  t.check(ok, what);
}

d.run(env, async (t) => {
  t.downloads = path.join(t.work, 'downloads');
  await d.allowDownloads(t.browser, t.downloads);
  // confirm() of the Files dialog's Delete is answered yes.
  t.browser.on('targetcreated', async (target) => {
    const created = await target.page();
    if (created) created.on('dialog', (dialog) => dialog.accept());
  });
  await keyScript(t);
  await saveAndLoad(t);
  await uploadPrintShare(t);
});
