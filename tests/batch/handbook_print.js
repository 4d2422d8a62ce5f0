// The atlas's handbook in Debian's headless chromium: prints it with the browser's Print to PDF on
// the paper sizes given, and writes what its page holds as JSON: each picture's file and size (as
// loaded, and the share of it that is white), and the texts of the chart's label layer.
// Arguments: the handbook's file, the folder for handbook-FORMAT.pdf, then the formats (A4,
// Letter, ...); "pictures" among them prints with the bodies' pictures chosen as well
// (handbook-A4-pictures.pdf).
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
    // The share of white pixels of each picture, decoded by the browser from the file's bytes (a
    // picture of a file: address would taint the canvas that counts them).
    for (const image of held.images) {
      const bytes = fs.readFileSync(path.join(path.dirname(file), image.src)).toString('base64');
      image.white = await page.evaluate(async (data) => {
        const picture = new Image();
        picture.src = `data:image/png;base64,${data}`;
        await picture.decode();
        const canvas = document.createElement('canvas');
        canvas.width = picture.naturalWidth;
        canvas.height = picture.naturalHeight;
        const context = canvas.getContext('2d');
        context.drawImage(picture, 0, 0);
        const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
        let white = 0;
        for (let p = 0; p < pixels.length; p += 4) {
          if (pixels[p] === 255 && pixels[p + 1] === 255 && pixels[p + 2] === 255) white += 1;
        }
        return white / Math.max(1, pixels.length / 4);
      }, bytes);
    }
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
