// Two tabs of the web page in one browser (two pages of one browser context, which share the
// browser's storage), each with its own program and disk (Debian's chromium, headless):
// - what one tab saves, the other keeps: each saves a name of its own, and after a reload both
//   files are there, also when the second tab never heard of the first one's file;
// - the same name saved in both: the later save wins in both tabs, and a tab whose sector in
//   memory is that file is told;
// - a file deleted in one tab goes from the other and does not come back.
'use strict';

const d = require('./page_driver');

const env = d.setUp('web_tabs_test.js');

const generateAndSave = (name) => ['G', 'Enter', 'Enter', 'S', ...name, 'Enter'];
const fileBytes = (page, name) => page.evaluate((n) => {
  try {
    return Array.from(FS.readFile(`/disk/${n}`)).join(',');
  } catch (e) {
    return null;
  }
}, name);
const waitForFile = (page, name, present = true) => page.waitForFunction(
  (n, p) => FS.readdir('/disk').includes(n) === p, { timeout: d.kTimeoutMs }, name, present);

d.run(env, async (t) => {
  const context = await t.browser.createBrowserContext();
  const url = d.pageUrl(t.base);
  const a = await d.openPage(t, url, { context });
  const b = await d.openPage(t, url, { context });
  await d.type(a, d.kStartUp);
  await d.type(b, d.kStartUp);

  // Each tab saves a name of its own; B's news never reaches A (its messages are held back), as
  // when A had loaded its disk before B saved: A's save still keeps B's file.
  await b.evaluate(() => { BroadcastChannel.prototype.postMessage = () => {}; });
  await d.type(b, generateAndSave('BONLY'));
  await d.type(a, generateAndSave('AONLY'));
  t.check(!(await d.diskFiles(a)).includes('BONLY.SEC'), 'tab A has not heard of BONLY.SEC');
  await d.reload(a);
  await d.reload(b);
  for (const [page, tab] of [[a, 'A'], [b, 'B']]) {
    const files = await d.diskFiles(page);
    t.check(files.includes('AONLY.SEC') && files.includes('BONLY.SEC'), `after a reload tab ${tab} has both files (${files.join(' ')})`);
  }

  // Both tabs hear of each other now. A loads BONLY; B saves another sector as BONLY: A takes it
  // at once and says that its sector in memory is the one from before.
  await d.type(a, [...d.kStartUp, 'L', ...'BONLY', 'Enter', 'Enter']);
  const before = await fileBytes(a, 'BONLY.SEC');
  // (A second G: the first one after the start-up gives the same sector again on the same clock.)
  await d.type(b, [...d.kStartUp, 'G', 'Enter', 'Enter', ...generateAndSave('BONLY')]);
  const newer = await fileBytes(b, 'BONLY.SEC');
  await a.waitForFunction((n) => Array.from(FS.readFile('/disk/BONLY.SEC')).join(',') === n, { timeout: d.kTimeoutMs }, newer);
  t.check(newer !== before, 'B\'s later BONLY.SEC is on A\'s disk too');
  const told = (await d.shownMessages(a)).join(' | ');
  t.check(/BONLY\.SEC was saved again in another tab/.test(told), `A is told that its sector's file changed (${told})`);
  // And A's next save of its own (another name) leaves B's BONLY as it is.
  await d.type(a, ['S', ...'ATWO', 'Enter']);
  await waitForFile(b, 'ATWO.SEC');
  t.check(await fileBytes(b, 'BONLY.SEC') === newer && await fileBytes(a, 'BONLY.SEC') === newer,
          'A\'s next save keeps B\'s BONLY.SEC in both tabs');

  // B deletes AONLY.SEC (Files, Delete): it goes from A's disk and stays gone.
  b.on('dialog', (dialog) => dialog.accept());
  await b.bringToFront();
  await b.click('#files');
  const rows = await b.$$('#files-dialog tbody tr');
  for (const row of rows) {
    if (await row.evaluate((r) => r.cells[0].textContent) === 'AONLY.SEC') await (await row.$$('button'))[1].click();
  }
  await waitForFile(b, 'AONLY.SEC', false);
  await waitForFile(a, 'AONLY.SEC', false);
  await d.type(a, ['S', ...'ATHREE', 'Enter']);
  await d.reload(a);
  const files = await d.diskFiles(a);
  t.check(!files.includes('AONLY.SEC') && files.includes('ATHREE.SEC') && files.includes('BONLY.SEC'),
          `a file deleted in B stays deleted after A saves again and reloads (${files.join(' ')})`);
  await context.close();
});
