// Pictures as pixels for the browser tests, decoded by the browser itself.
'use strict';

// The pixels of a PNG file (RGBA, row by row) and its size, as the browser decodes it in the page
// `decoder` (any page; one of the site's own where the site's pages must log nothing more).
async function decodedPng(decoder, png) {
  const { width, height, data } = await decoder.evaluate(async (base64) => {
    const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
    const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return {
      width: bitmap.width,
      height: bitmap.height,
      data: Array.from(context.getImageData(0, 0, bitmap.width, bitmap.height).data),
    };
  }, Buffer.from(png).toString('base64'));
  return { width, height, rgba: Buffer.from(data) };
}

// What the page shows in its viewport: { width, height, rgb(x, y), png }, rgb giving [r, g, b] of
// the CSS pixel (x, y) at device scale 1. The screenshot is decoded in a blank page of its own,
// so that the page under test logs nothing more.
async function viewportPixels(page) {
  const png = await page.screenshot({ captureBeyondViewport: false });
  const decoder = await page.browser().newPage();
  try {
    const { width, height, rgba } = await decodedPng(decoder, png);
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

module.exports = { decodedPng, viewportPixels };
