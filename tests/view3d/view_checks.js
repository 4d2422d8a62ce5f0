// The checks of a drawn 3-D view that its own browser test and the web page's share: every
// marker shows its colour where window.sectorView says it is drawn.
'use strict';

const path = require('path');
const { viewportPixels } = require(path.join(__dirname, '../../tools/browser/pixels.js'));

const hex = ([r, g, b]) => `#${[r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('')}`;
function near(rgb, colour, tolerance = 16) {
  const want = [1, 3, 5].map((i) => parseInt(colour.slice(i, i + 2), 16));
  return want.every((v, i) => Math.abs(v - rgb[i]) <= tolerance);
}

// Every marker shows its colour at its place: that of its own system, or (when turned so that
// two meet, and `ownOnly` is false) of the one drawn on top there. check(ok, what) is told of
// each; gives how many showed their own, and the viewport's pixels.
async function markersAtTheirPlaces(page, check, when, ownOnly) {
  await page.evaluate(() => window.sectorView.render());
  const pixels = await viewportPixels(page);
  const found = await page.evaluate(() => window.sectorView.systems().map((code) => {
    const v = window.sectorView;
    const p = v.screenPosition(code);
    const top = v.systemAt(p.x, p.y);
    return { code, p, top, colour: top && v.colourOf(top) };
  }));
  let own = 0;
  for (const { code, p, top, colour } of found) {
    if (top === code) own += 1;
    check(top !== null && (!ownOnly || top === code), `${when}: the marker on top at ${code}'s place is ${top}'s`);
    const rgb = pixels.rgb(p.x, p.y);
    check(colour && near(rgb, colour),
      `${when}: ${code} at (${p.x.toFixed(1)}, ${p.y.toFixed(1)}) shows ${hex(rgb)} (the colour of ${top}: ${colour})`);
  }
  return { own, pixels };
}

// A drag across the view's stage: from its centre, `dx` and `dy` pixels in ten steps.
async function drag(page, dx, dy) {
  const box = await page.evaluate(() => {
    const r = document.querySelector('.sv-stage').getBoundingClientRect();
    return { left: Math.ceil(r.left), top: Math.ceil(r.top), right: Math.floor(r.right), bottom: Math.floor(r.bottom) };
  });
  const centre = { x: (box.left + box.right) / 2, y: (box.top + box.bottom) / 2 };
  await page.mouse.move(centre.x, centre.y);
  await page.mouse.down();
  for (let i = 1; i <= 10; i += 1) await page.mouse.move(centre.x + (dx * i) / 10, centre.y + (dy * i) / 10);
  await page.mouse.up();
  return { box, centre };
}

module.exports = { markersAtTheirPlaces, drag };
