// Playing the game in a page as a player does: a finger on the canvas, in the game's own
// units (the 1280 x 720 screen, letterboxed into the canvas), paced by the game's frames
// rather than by the clock, so a slow machine plays the same game.
import { decodePng } from './png.mjs';

export const PHONE = {
  width: 844,
  height: 390,
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  isLandscape: true,
};
export const PHONE_AGENT =
  'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36';

// The hit boxes of the sprites the test taps (width, height, origin), as the game lays them.
const SPRITES = {
  spr_btn_jogar: [320, 96, 0, 0],
  spr_btn_placar: [320, 96, 0, 0],
  spr_btn_sair: [320, 96, 0, 0],
  spr_btn_1jogador: [380, 120, 0, 0],
  spr_btn_2jogadores: [380, 120, 0, 0],
  spr_btn_salvar: [290, 84, 0, 0],
  spr_btn_menu: [290, 84, 0, 0],
  spr_btn_parar: [170, 66, 0, 0],
  spr_btn_responder: [300, 76, 0, 0],
  spr_tecla: [92, 102, 0, 0],
  spr_tecla_usada: [92, 102, 0, 0],
};

function crop(img, x, y, w, h) {
  const out = Buffer.alloc(w * h * 4);
  for (let r = 0; r < h; ++r) img.data.copy(out, r * w * 4, ((y + r) * img.width + x) * 4, ((y + r) * img.width + x + w) * 4);
  return { width: w, height: h, data: out };
}

export class Game {
  constructor(page, timeoutMs = 60_000) {
    this.page = page;
    this.timeoutMs = timeoutMs;
  }

  async ready() {
    try {
      await this.page.waitForFunction(() => window.velmora !== undefined, { timeout: this.timeoutMs, polling: 20 });
      await this.page.waitForFunction(() => window.velmora.ready.then(() => true), { timeout: this.timeoutMs, polling: 20 });
    } catch (e) {
      throw new Error(`the page never drew its first menu frame (${e.message.split('\n')[0]})`);
    }
  }

  frame() {
    return this.page.evaluate(() => window.velmora.frame());
  }

  screen() {
    return this.page.evaluate(() => window.velmora.screen());
  }

  dialog() {
    return this.page.evaluate(() => window.velmora.dialog());
  }

  async dump() {
    return JSON.parse(await this.page.evaluate(() => window.velmora.dump()));
  }

  async waitFrames(n) {
    const target = (await this.frame()) + n;
    try {
      await this.page.waitForFunction((t) => window.velmora.frame() >= t, { timeout: this.timeoutMs, polling: 10 }, target);
    } catch (e) {
      const now = await this.page.evaluate(() => [velmora.frame(), velmora.refreshes(), velmora.screen(), velmora.dialog(), document.hidden]);
      throw new Error(`the game stopped stepping: frame ${now[0]} of ${target}, ${now[1]} refreshes, on ${now[2]}, dialog ${now[3]}, hidden ${now[4]}`);
    }
  }

  async waitScreen(name) {
    try {
      await this.page.waitForFunction((s) => window.velmora.screen() === s, { timeout: this.timeoutMs, polling: 10 }, name);
    } catch (e) {
      throw new Error(`the screen ${name} never came (still on ${await this.screen()}, dialog ${await this.dialog()})`);
    }
  }

  async waitDialog(kind) {
    try {
      await this.page.waitForFunction((k) => window.velmora.dialog() === k, { timeout: this.timeoutMs, polling: 10 }, kind);
    } catch (e) {
      throw new Error(`no ${kind} dialog came (dialog: ${await this.dialog()}, screen: ${await this.screen()})`);
    }
  }

  // Where the 1280 x 720 screen lies in the page: the largest 16:9 box centred in the canvas.
  async screenBox() {
    const r = await this.page.$eval('canvas#screen', (c) => {
      const b = c.getBoundingClientRect();
      return { x: b.left, y: b.top, width: b.width, height: b.height };
    });
    const scale = Math.min(r.width / 1280, r.height / 720);
    return { x: r.x + (r.width - 1280 * scale) / 2, y: r.y + (r.height - 720 * scale) / 2, scale };
  }

  async toPage(gx, gy) {
    const b = await this.screenBox();
    return { x: b.x + gx * b.scale, y: b.y + gy * b.scale };
  }

  // n frames of the game, or, while a dialog holds the game still, n refreshes (a dialog
  // takes its taps on refreshes).
  async waitSteps(n) {
    const [f, r] = await this.page.evaluate(() => [velmora.frame(), velmora.refreshes()]);
    try {
      await this.page.waitForFunction(
        (tf, tr) => velmora.frame() >= tf || (velmora.dialog() !== null && velmora.refreshes() >= tr),
        { timeout: this.timeoutMs, polling: 10 },
        f + n,
        r + n,
      );
    } catch (e) {
      throw new Error(`the page stopped: frame ${await this.frame()}, screen ${await this.screen()}, dialog ${await this.dialog()}`);
    }
  }

  // A finger down for a few frames and up at the same place, as a short tap is.
  async tap(gx, gy) {
    const p = await this.toPage(gx, gy);
    await this.page.touchscreen.touchStart(p.x, p.y);
    await this.waitSteps(2);
    await this.page.touchscreen.touchEnd();
    await this.waitSteps(2);
  }

  // A swipe along y from x1 to x2, the finger moving over a few frames.
  async swipe(x1, x2, gy = 360) {
    const steps = 6;
    const start = await this.toPage(x1, gy);
    await this.page.touchscreen.touchStart(start.x, start.y);
    for (let i = 1; i <= steps; ++i) {
      await this.waitSteps(1);
      const p = await this.toPage(x1 + ((x2 - x1) * i) / steps, gy);
      await this.page.touchscreen.touchMove(p.x, p.y);
    }
    await this.waitSteps(1);
    await this.page.touchscreen.touchEnd();
    await this.waitSteps(2);
  }

  // The centre of the first object of that name (NAME:value picks by a field's value,
  // as the headless `click` does), looked up in the game's own dump.
  async centreOf(name) {
    const dump = await this.dump();
    const [base, value] = name.split(':');
    const o = dump.objects.find(
      (ob) => ob.name === base && (value === undefined || Object.values(ob.fields || {}).includes(value)),
    );
    if (!o) throw new Error(`no ${name} on the screen ${dump.screen}`);
    const box = SPRITES[o.sprite];
    if (!box) throw new Error(`the test does not know the size of ${o.sprite} (${name})`);
    const [w, h, ox, oy] = box;
    return { x: o.x - ox + w / 2, y: o.y - oy + h / 2 };
  }

  async tapObject(name) {
    const c = await this.centreOf(name);
    await this.tap(c.x, c.y);
  }

  // The game's screen as the player sees it, in device pixels: the page as shown, cut to
  // the box the game letterboxes its 16:9 screen into within the canvas's own pixels.
  async capture() {
    const geo = await this.page.$eval('canvas#screen', (c) => {
      const b = c.getBoundingClientRect();
      return { left: b.left, top: b.top, cssWidth: b.width, width: c.width, height: c.height, dpr: devicePixelRatio };
    });
    const png = Buffer.from(await this.page.screenshot({ type: 'png', captureBeyondViewport: false }));
    const page = decodePng(png);
    const s = Math.min(geo.width / 1280, geo.height / 720);
    const k = (geo.cssWidth * geo.dpr) / geo.width;
    const x = Math.round(geo.left * geo.dpr + Math.floor((geo.width - 1280 * s) / 2) * k);
    const y = Math.round(geo.top * geo.dpr + Math.floor((geo.height - 720 * s) / 2) * k);
    const w = Math.round(1280 * s * k), h = Math.round(720 * s * k);
    if (x < 0 || y < 0 || x + w > page.width || y + h > page.height) throw new Error('the game screen lies outside the page');
    return { png, picture: crop(page, x, y, w, h) };
  }

  // The centre of the dialog button painted in that colour, found on the screen as a
  // player finds it (the game's confirming buttons are orange, the others grey-blue).
  async buttonOfColour(picture, [r, g, b]) {
    let minX = Infinity, minY = Infinity, maxX = -1, maxY = -1;
    const { width, height, data } = picture;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const i = (y * width + x) * 4;
        if (Math.abs(data[i] - r) < 6 && Math.abs(data[i + 1] - g) < 6 && Math.abs(data[i + 2] - b) < 6) {
          minX = Math.min(minX, x);
          maxX = Math.max(maxX, x);
          minY = Math.min(minY, y);
          maxY = Math.max(maxY, y);
        }
      }
    }
    if (maxX < 0) throw new Error(`no button of colour ${r},${g},${b} on the screen`);
    const sx = 1280 / width, sy = 720 / height;
    return { x: ((minX + maxX + 1) / 2) * sx, y: ((minY + maxY + 1) / 2) * sy, w: (maxX - minX + 1) * sx, h: (maxY - minY + 1) * sy };
  }
}
