// What comes into the web page from outside, and the links it gives out (Debian's chromium,
// headless):
// - a Share link that unpacks to 1 GiB is refused with a clear message, the runtime's own output
//   never shows, the program starts and runs, and a reload starts afresh; a damaged link and a
//   fragment that is not ours are each ignored with a notice;
// - Share offers the game master's link (every system) and a players' link without the
//   restricted systems (SAMPLE.SEC's 433), which opens at the security level chosen, its sector
//   shown as loaded on the very first screen;
// - Open file renames what L cannot load (8.3, upper case) and says so, never over a file already
//   there, and refuses what is plainly no sector or description file; the L listing keeps its
//   columns;
// - closing the page asks first while a sector that S could save is on no file.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const d = require('./page_driver');

const env = d.setUp('web_links_test.js');

// A link whose sector unpacks to 1 GiB of zeros (about a megabyte of link).
function bombLink(base) {
  return new Promise((resolve) => {
    const deflate = zlib.createDeflateRaw({ level: 9, strategy: zlib.constants.Z_RLE });
    const out = [];
    deflate.on('data', (c) => out.push(c));
    deflate.on('end', () => resolve(`${d.pageUrl(base)}#sector=${Buffer.concat(out).toString('base64url')}`));
    const chunk = Buffer.alloc(1 << 20);
    (async () => {
      for (let k = 0; k < 1024; ++k) if (!deflate.write(chunk)) await new Promise((r) => deflate.once('drain', r));
      deflate.end();
    })();
  });
}
// The sector file in a link's fragment.
function linkedSector(link) {
  const data = /#sector=([A-Za-z0-9_-]+)/.exec(link)[1];
  return zlib.inflateRawSync(Buffer.from(data, 'base64url')).toString('latin1');
}
const screenText = (page) => page.evaluate('stellwright.screenText || ""');

async function refusedLinks(t) {
  const cases = [
    [await bombLink(t.base), /more than 1 MB/, 'a link that unpacks to 1 GiB', true],
    [`${d.pageUrl(t.base)}#sector=AAAA`, /damaged/, 'a damaged link', true],
    [`${d.pageUrl(t.base)}#section-2`, /#section-2\) is not a Stellwright link/, 'a fragment that is not ours', false],
  ];
  for (const [url, wanted, what, refused] of cases) {
    const page = await d.openPage(t, url);
    const messages = await d.shownMessages(page);
    const output = await page.evaluate('stellwright.errorOutput.join(" ")');
    t.check(messages.length === 1 && wanted.test(messages[0]) && !/abort/i.test(messages.join(' ') + output),
            `${what}: one clear message (${messages.join(' | ')})`);
    await d.type(page, [...d.kStartUp, 'G', 'Enter', 'Enter']);
    t.check(/^\d+ systems in memory/m.test(await screenText(page)), `${what}: the program starts and G works`);
    if (refused) {
      t.check(await page.evaluate('location.hash === ""'), `${what}: the address no longer holds it`);
    } else {
      // The runtime stops on an internal error: the page's own words join the message shown,
      // the runtime's output ("Aborted(…)") goes to the console alone.
      await page.evaluate(() => { try { abort('a test of the abort'); } catch (e) { /* the runtime throws after abort */ } });
      const after = await d.shownMessages(page);
      t.check(after.length === 2 && after[0] === messages[0] && /internal error/.test(after[1]) && !/abort/i.test(after.join(' ')) &&
              await page.evaluate('stellwright.ended && !document.getElementById("ended").hidden'),
              `an internal error: the page says so beside its message, without the runtime's words (${after.join(' | ')})`);
    }
    await page.close();
  }
}

async function playersLink(t) {
  const page = await d.openPage(t, d.pageUrl(t.base));
  await d.type(page, [...d.kStartUp, 'L', 'S', 'A', 'M', 'P', 'L', 'E', 'Enter', 'Enter']);
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('players-link').value.includes('#sector='), { timeout: d.kTimeoutMs });
  const [full, players, level] = await page.evaluate(() => ['share-link', 'players-link', 'players-level'].map((id) => document.getElementById(id).value));
  const sample = fs.readFileSync(path.join(t.source, 'data', 'SAMPLE.SEC'), 'latin1');
  const playersSector = linkedSector(players);
  t.check(linkedSector(full) === sample, 'Share: the game master\'s link holds SAMPLE.SEC as it is');
  t.check(!/^433/m.test(playersSector) && /^358/m.test(playersSector) && playersSector.split('\r\n').length === 101,
          'Share: the players\' link holds no record of 433 (restricted), the other records as they are');
  t.check(level === '2' && /&level=2$/.test(players) && !/level=/.test(full), `Share: the players' link opens at level 2 (${players.slice(-20)})`);
  // Another level.
  await page.select('#players-level', '4');
  await page.waitForFunction(() => /&level=4$/.test(document.getElementById('players-link').value), { timeout: d.kTimeoutMs });
  await page.keyboard.press('Escape');
  await page.close();

  const opened = await d.openPage(t, players);
  const first = await screenText(opened);
  t.check(/^18 systems in memory : .* Security level 2$/m.test(first), `the players' link: its first screen has the sector and the level (${first.split('\n')[2]})`);
  await d.type(opened, d.kStartUp);
  const keys = await opened.evaluate('stellwright.askedKeys');
  t.check(keys === 'GLVZDTROQIH', `the players' link: S and E are not offered at level 2 (${keys})`);
  await opened.close();
  const gm = await d.openPage(t, full);
  t.check(/^19 systems in memory : .* Security level 0$/m.test(await screenText(gm)), 'the game master\'s link: every system, level 0');
  await gm.close();
}

async function uploads(t) {
  const dir = path.join(t.work, 'uploads');
  fs.mkdirSync(dir);
  const sample = path.join(t.source, 'data', 'SAMPLE.SEC');
  const files = {
    'My Long Campaign.SEC': fs.readFileSync(sample),
    'My Long Campaign.doc': fs.readFileSync(path.join(t.source, 'data', 'SAMPLE.DOC')),
    'sector7.sec': fs.readFileSync(sample),
    'picture.png': Buffer.from([0x89, 0x50, 0x4e, 0x47]),
    'BINARY.SEC': Buffer.from([0x7f, 0x45, 0x4c, 0x46, 0, 1, 2]),
    'HUGE.SEC': Buffer.alloc((1 << 20) + 1, 0x41),
  };
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  const page = await d.openPage(t, d.pageUrl(t.base));
  const choose = async (names) => {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open-file')]);
    await chooser.accept(names.map((n) => path.join(dir, n)));
  };
  await choose(Object.keys(files));
  await page.waitForFunction(() => document.querySelectorAll('#messages .message').length >= 4, { timeout: d.kTimeoutMs });
  const said = (await d.shownMessages(page)).join(' | ');
  const disk = await d.diskFiles(page);
  t.check(JSON.stringify(disk) === JSON.stringify(['MYLONGCA.DOC', 'MYLONGCA.SEC', 'SECTOR7.SEC']),
          `Open file: the names L can load (${disk.join(' ')})`);
  t.check(/MYLONGCA\.SEC \(from "My Long Campaign\.SEC"\)/.test(said) && /L and the name MYLONGCA/.test(said),
          'Open file: says what a file is called on the disk');
  t.check(/picture\.png was not put on the disk: only sector files/.test(said) &&
          /BINARY\.SEC was not put on the disk: it is not a sector file/.test(said) &&
          /HUGE\.SEC was not put on the disk: it is larger than 1 MB/.test(said),
          `Open file: refuses what is no sector or description file (${said})`);
  // The same long name again: it never replaces the file already there.
  await page.evaluate(() => document.querySelectorAll('#messages .message').forEach((m) => m.remove()));
  await choose(['My Long Campaign.SEC']);
  await page.waitForFunction(() => FS.readdir('/disk').includes('MYLONG~1.SEC'), { timeout: d.kTimeoutMs });
  t.check(true, 'Open file: a second "My Long Campaign.SEC" becomes MYLONG~1.SEC');

  await d.type(page, [...d.kStartUp, 'L']);
  const listing = (await screenText(page)).split('\n').find((line) => /\.SEC/.test(line)) || '';
  t.check(/^( {8,}[A-Z0-9_~-]{1,8}\.SEC)+$/.test(listing), `L lists the names in their columns (${listing.trim()})`);
  const keys = [...d.kStartUp, 'L', ...'MYLONGCA', 'Enter', 'Enter', 'V', ' '];
  await d.type(page, [...'MYLONGCA', 'Enter', 'Enter', 'V', ' ']);
  const differ = await d.differsFromHeadless(t, page, keys, 'renamed', {
    'MYLONGCA.SEC': path.join(dir, 'My Long Campaign.SEC'), 'MYLONGCA.DOC': path.join(dir, 'My Long Campaign.doc') });
  t.check(differ === 0, `L loads the renamed file (${differ} pixels differ from the headless chart)`);
  await page.close();
}

async function closing(t) {
  // Whether closing the page now asks first.
  const asks = async (page) => {
    let asked = false;
    const onDialog = (dialog) => {
      asked = dialog.type() === 'beforeunload';
      dialog.dismiss();
    };
    page.on('dialog', onDialog);
    await page.close({ runBeforeUnload: true });
    await new Promise((r) => setTimeout(r, 300));
    page.off('dialog', onDialog);
    return asked;
  };
  const cases = [
    [[], false, 'nothing in memory'],
    [['G', 'Enter', 'Enter'], true, 'a generated sector'],
    [['G', 'Enter', 'Enter', 'S', 'K', 'E', 'P', 'T', 'Enter'], false, 'a saved sector'],
    [['L', 'S', 'A', 'M', 'P', 'L', 'E', 'Enter', 'Enter'], false, 'SAMPLE as loaded'],
  ];
  for (const [keys, wanted, what] of cases) {
    const page = await d.openPage(t, d.pageUrl(t.base));
    await d.type(page, [...d.kStartUp, ...keys]);
    const asked = await asks(page);
    t.check(asked === wanted, `closing with ${what} ${wanted ? 'asks first' : 'asks nothing'}`);
    if (!page.isClosed()) await page.close();
  }
}

d.run(env, async (t) => {
  await refusedLinks(t);
  await playersLink(t);
  await uploads(t);
  await closing(t);
});
