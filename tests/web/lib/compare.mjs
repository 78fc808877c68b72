// Compares two pictures of the game's screen. A picture of another size is first brought
// to the reference's size by averaging the area each reference pixel covers, so a canvas
// drawn at a phone's pixel ratio can be held against the 1280 x 720 headless frame.

export function resizeArea(img, width, height) {
  if (img.width === width && img.height === height) return img;
  const out = Buffer.alloc(width * height * 4);
  const sx = img.width / width, sy = img.height / height;
  const acc = new Float64Array(4);
  for (let y = 0; y < height; ++y) {
    const y0 = y * sy, y1 = (y + 1) * sy;
    for (let x = 0; x < width; ++x) {
      const x0 = x * sx, x1 = (x + 1) * sx;
      acc.fill(0);
      let total = 0;
      for (let yy = Math.floor(y0); yy < Math.min(Math.ceil(y1), img.height); ++yy) {
        const wy = Math.min(yy + 1, y1) - Math.max(yy, y0);
        for (let xx = Math.floor(x0); xx < Math.min(Math.ceil(x1), img.width); ++xx) {
          const w = wy * (Math.min(xx + 1, x1) - Math.max(xx, x0));
          const i = (yy * img.width + xx) * 4;
          for (let c = 0; c < 4; ++c) acc[c] += w * img.data[i + c];
          total += w;
        }
      }
      const o = (y * width + x) * 4;
      for (let c = 0; c < 4; ++c) out[o + c] = Math.round(acc[c] / total);
    }
  }
  return { width, height, data: out };
}

// The differences of `actual` from `reference`, both first averaged down to blocks of
// `block` reference pixels: the mean over all blocks of the largest channel difference,
// the share of blocks whose largest difference passes `threshold`, and a picture that
// shows those blocks in red over a faded reference.
export function difference(reference, actual, threshold, block = 1) {
  if (block > 1) reference = resizeArea(reference, Math.round(reference.width / block), Math.round(reference.height / block));
  const a = resizeArea(actual, reference.width, reference.height);
  const n = reference.width * reference.height;
  const marked = Buffer.alloc(n * 4);
  let sum = 0, over = 0, worst = 0;
  for (let p = 0; p < n; ++p) {
    const i = p * 4;
    let d = 0;
    for (let c = 0; c < 3; ++c) d = Math.max(d, Math.abs(reference.data[i + c] - a.data[i + c]));
    sum += d;
    worst = Math.max(worst, d);
    const shown = d > threshold;
    if (shown) ++over;
    for (let c = 0; c < 3; ++c) marked[i + c] = shown ? (c === 0 ? 255 : 0) : 128 + (reference.data[i + c] >> 1);
    marked[i + 3] = 255;
  }
  return {
    meanDiff: sum / n,
    overShare: over / n,
    worst,
    picture: { width: reference.width, height: reference.height, data: marked },
    resized: a,
  };
}
