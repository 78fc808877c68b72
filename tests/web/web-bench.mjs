// The web figures of `make bench`: the game's page beside a blank SDL2 page built with the
// same libraries and flags, opened in the same headless Chromium in the same run, each
// run on a fresh browser profile's context (a first visit), alternating which goes first.
//
//   node web-bench.mjs --site DIR --blank DIR [--runs N] [--json FILE] [--check]
//
// Figures, the median over the runs:
// - start: navigation to the first drawn menu frame (the blank: its first present), from
//   the page's own performance marks;
// - CPU per frame with the wheel spinning: CPU time of all the browser's processes over
//   120 display refreshes (fewer when the display is too slow to fit them in the spin),
//   divided by them (the blank copies one full-screen texture a frame), and the page's
//   main-thread share of it;
// - first download: the bytes the server sent for a first visit, gzip-compressed as an
//   ordinary server sends them, the service worker's own fetches included;
// - memory: the browser's measure of the page (JavaScript, DOM, canvas) plus its
//   WebAssembly memory.
import { writeFileSync } from 'node:fs';
import { parseArgs } from 'node:util';
import { findChromium, launch, watchConsole } from './lib/browser.mjs';
import { Game, PHONE, PHONE_AGENT } from './lib/game.mjs';
import { browserCpuSeconds, cpuModel, keepWasmMemories, pageMemoryBytes, pageTaskSeconds } from './lib/pagecost.mjs';
import { startServer } from './lib/server.mjs';

// A throw of 800 turns the wheel for about 350 frames of the game's 60 Hz clock: 120
// refreshes fit in it even when the headless display refreshes at half that rate.
const SPIN_REFRESHES = 120;
const GOALS = { start: 1.3, frame: 1.5, downloadMiB: 2 };
const GAME_MARK = 'velmora-first-menu-frame';
const BLANK_MARK = 'velmora-blank-first-frame';

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// `counter` is an expression the page evaluates to its count of frame callbacks.
async function refreshes(page, counter) {
  return page.evaluate(counter);
}

// Until the server has had nothing asked of it for a second: the first visit is over.
async function settled(server) {
  for (;;) {
    const last = server.sent.requests.at(-1);
    if (last && Date.now() - last.at > 1000) return;
    await sleep(200);
  }
}

// CPU per refresh over SPIN_REFRESHES refreshes, counted by the page's own counter, or
// fewer when `until` (an expression of the page) turns true first.
async function cpuPerFrame(browserSession, page, counter, until = 'false') {
  const r0 = await refreshes(page, counter);
  const c0 = await browserCpuSeconds(browserSession);
  const t0 = await pageTaskSeconds(page);
  await page.waitForFunction(`${counter} >= ${r0 + SPIN_REFRESHES} || (${until})`, { timeout: 120_000, polling: 20 });
  const r1 = await refreshes(page, counter);
  const c1 = await browserCpuSeconds(browserSession);
  const t1 = await pageTaskSeconds(page);
  return { all: ((c1 - c0) * 1000) / (r1 - r0), main: ((t1 - t0) * 1000) / (r1 - r0), refreshes: r1 - r0 };
}

async function openPage(ctx, server, path, mark) {
  const context = await ctx.browser.createBrowserContext();
  const page = await context.newPage();
  watchConsole(page, path, ctx.errors);
  await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  await page.evaluateOnNewDocument(keepWasmMemories);
  server.resetCount();
  await page.goto(`${server.origin}${path}`, { waitUntil: 'load' });
  await page.waitForFunction((m) => performance.getEntriesByName(m).length > 0, { timeout: 120_000, polling: 10 }, mark);
  const start = await page.evaluate((m) => performance.getEntriesByName(m)[0].startTime, mark);
  return { context, page, start };
}

async function measureGame(ctx) {
  const { context, page, start } = await openPage(ctx, ctx.game, '/index.html?seed=3', GAME_MARK);
  try {
    const game = new Game(page);
    await game.ready();
    await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready.then(() => true));
    await settled(ctx.game);
    const download = ctx.game.sent.bytes;
    const memory = await pageMemoryBytes(page);
    await game.tapObject('BtnJogar');
    await game.waitScreen('jogadores');
    await game.tapObject('Btn1Jogador');
    await game.waitDialog('prompt');
    await page.keyboard.press('Enter');
    await game.waitScreen('jogo');
    await game.waitFrames(30);
    // A throw of 800 turns the wheel for about 350 frames; the window starts once it turns.
    await game.swipe(1100, 100);
    await game.waitFrames(10);
    // A slow display gets fewer refreshes into the spin: the window closes while it turns.
    const last = (await game.frame()) + 250;
    const cpu = await cpuPerFrame(ctx.session, page, 'window.velmora.refreshes()', `window.velmora.frame() >= ${last}`);
    const after = await game.dump();
    const wheel = after.objects.find((o) => o.name === 'Roda');
    if (after.screen !== 'jogo' || !wheel || !wheel.fields.spinning) throw new Error('the wheel stopped before its frames were measured');
    return { start, download, memory: memory.total, cpu };
  } finally {
    await context.close();
  }
}

async function measureBlank(ctx) {
  const { context, page, start } = await openPage(ctx, ctx.blank, '/index.html?texture', BLANK_MARK);
  try {
    await settled(ctx.blank);
    const download = ctx.blank.sent.bytes;
    const memory = await pageMemoryBytes(page);
    const cpu = await cpuPerFrame(ctx.session, page, 'window.velmoraBlank.refreshes()');
    return { start, download, memory: memory.total, cpu };
  } finally {
    await context.close();
  }
}

function table(results, browserVersion) {
  const g = (f) => median(results.game.map(f));
  const b = (f) => median(results.blank.map(f));
  const ratios = (f) => results.game.map((r, i) => f(r) / f(results.blank[i]));
  const range = (xs) => `${median(xs).toFixed(2)}x (${Math.min(...xs).toFixed(2)}x to ${Math.max(...xs).toFixed(2)}x)`;
  const ms = (x) => `${x.toFixed(x < 10 ? 2 : 1)} ms`;
  const mib = (x) => `${(x / 1048576).toFixed(2)} MiB`;
  const rows = [];
  const start = ratios((r) => r.start);
  rows.push(['start: navigation to the first drawn menu frame', ms(g((r) => r.start)), ms(b((r) => r.start)), range(start), `<= ${GOALS.start}x`, median(start) <= GOALS.start]);
  const frame = ratios((r) => r.cpu.all);
  rows.push(['CPU per frame, wheel spinning (all browser processes)', ms(g((r) => r.cpu.all)), ms(b((r) => r.cpu.all)), range(frame), `<= ${GOALS.frame}x`, median(frame) <= GOALS.frame]);
  const main = ratios((r) => r.cpu.main);
  rows.push(['of which the page\'s main thread', ms(g((r) => r.cpu.main)), ms(b((r) => r.cpu.main)), range(main), '', null]);
  const dl = g((r) => r.download);
  rows.push(['first visit download, gzip as served', mib(dl), mib(b((r) => r.download)), `+${mib(dl - b((r) => r.download))}`, `< ${GOALS.downloadMiB} MiB`, dl < GOALS.downloadMiB * 1048576]);
  const mem = g((r) => r.memory);
  rows.push(['page memory (browser measure + WebAssembly memory)', mib(mem), mib(b((r) => r.memory)), `+${mib(mem - b((r) => r.memory))}`, '', null]);
  const lines = [
    `Web figures: ${results.game.length} runs each, Chromium ${browserVersion}, ${cpuModel()}`,
    '',
    '| figure | game | web blank | game vs blank | goal | met |',
    '|---|---|---|---|---|---|',
    ...rows.map((r) => `| ${r.slice(0, 5).join(' | ')} | ${r[5] === null ? '' : r[5] ? 'yes' : 'no'} |`),
  ];
  return { text: lines.join('\n'), missed: rows.some((r) => r[5] === false) };
}

async function main() {
  const { values: opts } = parseArgs({
    options: {
      site: { type: 'string' },
      blank: { type: 'string' },
      runs: { type: 'string', default: '5' },
      json: { type: 'string' },
      check: { type: 'boolean', default: false },
    },
  });
  if (!opts.site || !opts.blank) throw new Error('usage: web-bench.mjs --site DIR --blank DIR [--runs N] [--json FILE] [--check]');
  const chromium = findChromium();
  if (!chromium) throw new Error("Chromium is missing: install Debian's chromium or set VELMORA_CHROMIUM");
  const game = await startServer(opts.site, { isolate: true });
  const blank = await startServer(opts.blank, { isolate: true });
  const { browser, close } = await launch(chromium, ['--enable-blink-features=ForceEagerMeasureMemory']);
  const ctx = { browser, game, blank, errors: [], session: await browser.target().createCDPSession() };
  const results = { game: [], blank: [] };
  try {
    for (let i = 0; i < Number(opts.runs); ++i) {
      const order = i % 2 ? ['blank', 'game'] : ['game', 'blank'];
      for (const which of order) results[which].push(await (which === 'game' ? measureGame(ctx) : measureBlank(ctx)));
    }
    if (ctx.errors.length) throw new Error(ctx.errors[0]);
    const out = table(results, (await browser.version()).replace(/^[^/]*\//, ''));
    console.log(out.text);
    if (opts.json) writeFileSync(opts.json, JSON.stringify(results, null, 2));
    if (opts.check && out.missed) process.exitCode = 1;
  } finally {
    await close();
    await game.close();
    await blank.close();
  }
}

main().catch((e) => {
  console.log(`web bench failed: ${(e.message || String(e)).split('\n')[0]}`);
  process.exit(1);
});
