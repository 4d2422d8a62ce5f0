// The atlas's handbook in Debian's headless chromium: prints it with the browser's Print to PDF on
// the paper sizes given, and writes what its page holds as JSON: each picture's file and size (as
// loaded), and the texts of the chart's label layer. Arguments: the handbook's file, the folder
// for handbook-FORMAT.pdf, then the formats (A4, Letter, ...); "pictures" among them prints with
// the bodies' pictures chosen as well (handbook-A4-pictures.pdf).
'use strict';

const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');

const [file, out, source, ...formats] = process.argv.slice(2);
const { launch } = require(path.join(source, 'tools/browser/chromium.js'));

(async () => {
  const browser = await launch({ viewport: { width: 1000, height: 1400 } });
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    const held = await page.evaluate(() => ({
      images: [...document.images].map((i) => ({
        src: i.getAttribute('src'), width: i.naturalWidth, height: i.naturalHeight,
        inPictures: !!i.closest('.body-pictures'),
      })),
      labels: [...document.querySelectorAll('svg.chart-labels .labels text')].map((t) => t.textContent),
    }));
    fs.writeFileSync(path.join(out, 'handbook.json'), JSON.stringify(held));
    for (const format of formats.filter((f) => f !== 'pictures')) {
      await page.pdf({ path: path.join(out, `handbook-${format}.pdf`), format });
    }
    if (formats.includes('pictures')) {
      await page.click('#with-pictures');
      await page.pdf({ path: path.join(out, 'handbook-A4-pictures.pdf'), format: 'A4' });
    }
  } finally {
    await browser.close();
  }
  for (const p of problems) console.error(`FAIL: handbook: ${p}`);
  process.exit(problems.length > 0 ? 1 : 0);
})().catch((e) => {
  console.error(`FAIL: ${e.stack || e}`);
  process.exit(1);
});
