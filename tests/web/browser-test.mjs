// The web build played in a real browser: headless Chromium, driven over the DevTools
// protocol, on the site served from a loopback port.
//
//   node browser-test.mjs --site DIR --velmora BIN --work DIR [--screenshot FILE]
//
// One run plays, in order: a one-player game on a phone in landscape with the finger,
// from the menu through the name prompt's text field to a saved score, found again after
// a reload, with the phone's back gesture during the game; the menu, the wheel, the board
// and the wheel again once it has turned held against the headless frames of the same play;
// the saves found again with the program's download held back 1.5 s; a spin on a display of
// 60 and of 120 refreshes a second; with the server gone, the page again from the service
// worker, which asks to go on with the game the first page left on its wheel and goes on
// with it as it was; a first visit over a slowed network on a slowed processor, whose
// first paint is the title; the menu without WebGL at pixel ratio 3, held against the
// headless frame; and the hand-over to a new build, with no preload left unused. Any
// console error fails it. A failure prints one line saying what went
// wrong and exits 1.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { difference, resizeArea } from './lib/compare.mjs';
import { encodePng } from './lib/png.mjs';
import { fakeDisplay } from './lib/display.mjs';
import { Game, PHONE, PHONE_AGENT } from './lib/game.mjs';
import { playHeadless } from './lib/headless.mjs';
import { waitKeptInStorage } from './lib/kept.mjs';

const SEED = 7;
const NAME = 'João';
// The colour of a dialog's confirming button (OK, Sim).
const CONFIRM = [232, 92, 40];

// The same play, headless: the pictures the browser's canvas must show. Each is taken once
// its screen stands still (the board's value badge settles within a second), so the
// frame at which the browser's capture lands does not matter.
const SETTLE = 60;
const REFERENCE = `frames 2
screenshot menu
click BtnJogar
until jogadores
answer ${NAME}
click Btn1Jogador
until jogo
frames ${SETTLE}
screenshot wheel
swipe 900 100
until responder 600
frames ${SETTLE}
screenshot board
click Tecla:o
until jogo
frames ${SETTLE}
screenshot wheel-again
`;

// How far the canvas may be from the headless frame. The page draws the game at the
// phone's pixel ratio (3), so every text is rasterised at three times the headless size
// and its glyph edges, averaged back down, differ from the 1x glyphs by up to the full
// contrast of the text, and the advances of a long line, rounded at each size, can end it
// a pixel or two apart; every shape, sprite and the turned wheel land on the same places.
// Both pictures are therefore averaged into blocks of 8 x 8 game units before they are
// compared: the edges of text average out (a few blocks reach a difference of about 50),
// while a wrong screen, the wheel stopped one sector off (a turn of 15 degrees moves every
// sector's edge), a tile or a button missing (each covers dozens of blocks, off by over
// a hundred) do not.
const TOLERANCE = { block: 8, threshold: 64, share: 0.005, mean: 3 };

class Failure extends Error {}
const fail = (message) => {
  throw new Failure(message);
};

async function main() {
  const { values: opts } = parseArgs({
    options: {
      site: { type: 'string' },
      velmora: { type: 'string' },
      work: { type: 'string' },
      screenshot: { type: 'string' },
    },
  });
  if (!opts.site || !opts.velmora || !opts.work) fail('usage: browser-test.mjs --site DIR --velmora BIN --work DIR [--screenshot FILE]');
  mkdirSync(opts.work, { recursive: true });

  const { findChromium, launch, watchConsole } = await import('./lib/browser.mjs').catch((e) =>
    fail(`puppeteer-core is missing (${e.code || e.message}): run tools/install-deps.sh`),
  );
  const chromium = findChromium();
  if (!chromium) fail('Chromium is missing: install Debian\'s chromium (tools/install-deps.sh) or set VELMORA_CHROMIUM');

  const reference = playHeadless(opts.velmora, { seed: SEED, script: REFERENCE, shots: ['menu', 'wheel', 'board', 'wheel-again'] });
  const { startServer } = await import('./lib/server.mjs');
  const server = await startServer(opts.site);
  const { browser, close } = await launch(chromium);
  const errors = [];
  const checkConsole = () => {
    if (errors.length) fail(errors[0] + (errors.length > 1 ? ` (and ${errors.length - 1} more)` : ''));
  };
  const ctx = { opts, reference, server, browser, errors, checkConsole, watchConsole, comparisons: {} };
  try {
    await phoneGame(ctx);
    checkConsole();
    await heldBackDownload(ctx);
    checkConsole();
    await fieldKeepsWhatIsDrawn(ctx);
    checkConsole();
    await withinTheSafeArea(ctx);
    checkConsole();
    await spinAtRates(ctx);
    checkConsole();
    await offlineToWheel(ctx);
    checkConsole();
    await slowFirstVisit(ctx);
    checkConsole();
    await menuWithoutWebGL(ctx);
    checkConsole();
    await handOverToANewBuild(ctx);
    checkConsole();
    for (const [name, d] of Object.entries(ctx.comparisons)) {
      console.log(`${name}: ${(d.overShare * 100).toFixed(2)} % of blocks off by more than ${TOLERANCE.threshold}, mean ${d.meanDiff.toFixed(2)}, largest ${d.worst}`);
    }
  } catch (e) {
    // What the page showed when it went wrong.
    await ctx.lastPage?.screenshot({ path: path.join(opts.work, 'failure.png') }).catch(() => {});
    throw e;
  } finally {
    await close();
    await server.close().catch(() => {});
  }
}

async function phonePage(ctx, label, context = ctx.browser.defaultBrowserContext()) {
  const page = await context.newPage();
  ctx.lastPage = page;
  ctx.watchConsole(page, label, ctx.errors);
  await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  return page;
}

async function open(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  const game = new Game(page);
  await game.ready();
  return game;
}

// A game kept at the wheel by an earlier visit of the site is offered at the first menu;
// the player starts anew.
async function startAnew(game) {
  await game.waitSteps(2);
  if ((await game.dialog()) !== 'question') return;
  await game.page.keyboard.press('Escape');
  await game.page.waitForFunction(() => window.velmora.dialog() === null, { timeout: 10_000, polling: 10 }).catch(() =>
    fail('Escape did not answer the offer of the kept game'),
  );
}

function compareCanvas(ctx, name, { png, picture }, referenceName = name) {
  const reference = ctx.reference.pictures[referenceName];
  const d = difference(reference, picture, TOLERANCE.threshold, TOLERANCE.block);
  ctx.comparisons[name] = d;
  const work = ctx.opts.work;
  writeFileSync(path.join(work, `browser-${name}.png`), png);
  writeFileSync(path.join(work, `headless-${name}.png`), encodePng(reference));
  writeFileSync(path.join(work, `diff-${name}.png`), encodePng(resizeArea(d.picture, 1280, 720)));
  if (d.overShare > TOLERANCE.share || d.meanDiff > TOLERANCE.mean) {
    fail(
      `the ${name} canvas differs from the headless frame: ${(d.overShare * 100).toFixed(2)} % of ${TOLERANCE.block}-unit blocks off by more than ` +
        `${TOLERANCE.threshold} (allowed ${TOLERANCE.share * 100} %), mean ${d.meanDiff.toFixed(2)} (allowed ${TOLERANCE.mean}); see ${work}/diff-${name}.png`,
    );
  }
  return d;
}

async function nameField(page) {
  return page.evaluate(() => {
    const f = document.querySelector('input#name-field');
    if (!f) return null;
    const r = f.getBoundingClientRect();
    const style = getComputedStyle(f);
    return {
      visible: r.width > 0 && r.height > 0 && style.visibility !== 'hidden' && style.display !== 'none',
      focused: document.activeElement === f,
      value: f.value,
      selected: f.selectionStart === 0 && f.selectionEnd === f.value.length,
    };
  });
}

// The prompt's field as the game promises it: shown, focused, holding the proposed name
// all selected, so typing replaces it.
async function expectPrompt(game, proposed) {
  await game.waitDialog('prompt');
  await game.page.waitForSelector('input#name-field', { visible: true, timeout: 10_000 }).catch(() => {});
  const f = await nameField(game.page);
  if (!f) fail('the name prompt is open but there is no input#name-field');
  if (!f.visible) fail('the name field is not visible while the prompt is open');
  if (!f.focused) fail('the name field does not have the focus while the prompt is open');
  if (f.value !== proposed) fail(`the name field offers "${f.value}", expected "${proposed}"`);
  if (!f.selected) fail('the proposed name is not selected in the name field');
}

async function tapConfirm(game, kind) {
  await game.waitDialog(kind);
  await game.waitSteps(2);
  const shot = (await game.capture()).picture;
  const b = await game.buttonOfColour(shot, CONFIRM);
  await game.tap(b.x, b.y);
  await game.page.waitForFunction(() => window.velmora.dialog() === null, { timeout: 10_000, polling: 10 }).catch(() =>
    fail(`tapping the ${kind}'s confirming button did not close it`),
  );
}

async function playToWheel(game, proposed) {
  await game.tapObject('BtnJogar');
  await game.waitScreen('jogadores');
  await game.tapObject('Btn1Jogador');
  await expectPrompt(game, proposed);
  return game;
}

async function phoneGame(ctx) {
  const page = await phonePage(ctx, 'phone');
  const url = `${ctx.server.origin}/index.html?seed=${SEED}`;
  let game = await open(page, url);
  const storage = await page.evaluate(() => window.velmora.storage());
  if (storage !== 'persistent') fail(`the page's storage is ${storage}, expected persistent`);
  if ((await game.screen()) !== 'menu') fail(`the page is ready on ${await game.screen()}, not on the menu`);
  await game.waitFrames(2);
  compareCanvas(ctx, 'menu', await game.capture());

  await playToWheel(game, 'Jogador 1');
  await page.keyboard.type(NAME);
  await page.keyboard.press('Enter');
  await game.waitScreen('jogo');
  if ((await game.dialog()) !== null) fail('the prompt is still open after Enter');
  const afterPrompt = await game.dump();
  if (afterPrompt.state.gNome1 !== NAME) fail(`the player is named "${afterPrompt.state.gNome1}", expected "${NAME}"`);
  await game.waitFrames(SETTLE);
  compareCanvas(ctx, 'wheel', await game.capture());
  // The README's picture of the game in a phone's browser.
  if (ctx.opts.screenshot) await page.screenshot({ path: ctx.opts.screenshot, type: 'png' });
  await backDuringAGame(game);

  // Any swipe longer than 800 units throws as hard as 800, so the finger's rounding to
  // device pixels cannot move where the wheel stops.
  await game.swipe(1100, 100);
  await game.waitScreen('responder');
  await game.waitFrames(SETTLE);
  compareCanvas(ctx, 'board', await game.capture());

  // Round 0 of seed 7 hides CANGURU, GOLFINHO and PANTERA: O is worth two letters.
  await game.tapObject('Tecla:o');
  await game.waitScreen('jogo');
  const scored = (await game.dump()).state.gPontos1;
  if (!(scored > 0)) fail(`a right letter left the player with ${scored} points`);
  // The wheel turned and stopped, drawn by now often enough for the page to draw its big
  // pictures in parts (the clear middle of the rim and the wheel's clear corners left out).
  await game.waitFrames(SETTLE);
  compareCanvas(ctx, 'wheel-again', await game.capture());

  await game.tapObject('BtnParar');
  await tapConfirm(game, 'question');
  await game.waitScreen('game_over');
  await game.waitFrames(20);
  await game.tapObject('BtnSalvar');
  await tapConfirm(game, 'message');
  const saved = (await game.dump()).scores.find((s) => s.name === NAME);
  if (!saved || saved.score !== scored) fail(`after SALVAR the scoreboard holds ${JSON.stringify(saved)}, expected ${NAME} with ${scored}`);

  // A reload is a new start of the game: the score and the name come back from storage.
  await page.reload({ waitUntil: 'load' });
  game = new Game(page);
  await game.ready();
  await game.tapObject('BtnPlacar');
  await game.waitScreen('placar_local');
  const listed = (await game.dump()).scores.find((s) => s.name === NAME);
  if (!listed || listed.score !== scored) fail(`after a reload the scoreboard lists ${JSON.stringify(listed)}, expected ${NAME} with ${scored}`);

  await page.reload({ waitUntil: 'load' });
  game = new Game(page);
  await game.ready();
  await playToWheel(game, NAME);
  await page.keyboard.press('Enter');
  await game.waitScreen('jogo');
  // The service worker must hold the site before the network goes.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  ctx.phone = page;
}

// The phone's back gesture during a game asks the stop question and the page stays; back
// again answers it no and the game goes on.
async function backDuringAGame(game) {
  const page = game.page;
  const address = page.url();
  const frame = await game.frame();
  await page.goBack({ timeout: 10_000 }).catch(() => {});
  await game.waitDialog('question').catch(() => fail('back during a game did not ask the stop question'));
  if (page.url() !== address) fail(`back during a game left the page for ${page.url()}`);
  await page.goBack({ timeout: 10_000 }).catch(() => {});
  await page
    .waitForFunction(() => window.velmora.dialog() === null, { timeout: 10_000, polling: 10 })
    .catch(() => fail('back with the stop question open did not answer it'));
  if ((await game.screen()) !== 'jogo') fail(`back twice left the game for ${await game.screen()}`);
  if ((await game.frame()) <= frame) fail('the game stopped after back');
}

// A slow phone: the program's download held back 1.5 s, so the saves are read from storage
// long before the program exists. The saved score and name still come back.
async function heldBackDownload(ctx) {
  const page = await phonePage(ctx, 'held back');
  await page.setRequestInterception(true);
  page.on('request', (req) => {
    if (/velmora\.wasm\?/.test(req.url())) {
      setTimeout(() => req.continue().catch(() => {}), 1500);
    } else {
      req.continue().catch(() => {});
    }
  });
  const game = await open(page, `${ctx.server.origin}/index.html?seed=${SEED}`);
  const storage = await page.evaluate(() => window.velmora.storage());
  if (storage !== 'persistent') fail(`with the program held back the page's storage is ${storage}, expected persistent`);
  const listed = (await game.dump()).scores.find((s) => s.name === NAME);
  if (!listed) fail(`with the program held back 1.5 s the saved score of ${NAME} did not come back`);
  // The first page's game is kept, and asked about: no drops it, and that page keeps it
  // again at its next turn.
  await startAnew(game);
  await game.tapObject('BtnJogar');
  await game.waitScreen('jogadores');
  await game.tapObject('Btn1Jogador');
  await expectPrompt(game, NAME);
  await page.close();
}

// Back on the menu, and the name field. The field takes only what the game's fonts draw, by the program's own rule (no
// emoji, no Chinese, no zero-width space), and the game keeps what the field showed.
async function fieldKeepsWhatIsDrawn(ctx) {
  const context = await ctx.browser.createBrowserContext();
  try {
    const page = await phonePage(ctx, 'name field', context);
    const game = await open(page, `${ctx.server.origin}/index.html?seed=${SEED}`);
    // On the menu, after a first tap on nothing, back asks the quit question; back again
    // answers it no and the menu stays.
    await game.tap(640, 200);
    await page.goBack({ timeout: 10_000 }).catch(() => {});
    await game.waitDialog('question').catch(() => fail('back on the menu did not ask the quit question'));
    await page.goBack({ timeout: 10_000 }).catch(() => {});
    await page.waitForFunction(() => window.velmora.dialog() === null, { timeout: 10_000, polling: 10 }).catch(() => fail('back with the quit question open did not answer it'));
    if ((await game.screen()) !== 'menu') fail(`back twice on the menu left it for ${await game.screen()}`);
    await playToWheel(game, 'Jogador 1');
    await page.keyboard.type('Zé \u{1F600}\u738B\u200Bx');
    const typed = await nameField(page);
    if (typed.value !== 'Zé x') fail(`the name field holds ${JSON.stringify(typed.value)} after typing an emoji, a Chinese letter and a zero-width space, expected "Zé x"`);
    await page.keyboard.press('Enter');
    await game.waitScreen('jogo');
    const named = (await game.dump()).state.gNome1;
    if (named !== 'Zé x') fail(`the player is named ${JSON.stringify(named)}, expected "Zé x"`);
  } finally {
    await context.close();
  }
}

// A phone with a notch and a home indicator (the page covers the whole screen): the game
// keeps to the safe area, nothing of it under either, and a tap still lands where the
// player sees the button.
async function withinTheSafeArea(ctx) {
  const insets = { top: 0, left: 47, right: 47, bottom: 21 };
  const context = await ctx.browser.createBrowserContext();
  try {
    const page = await phonePage(ctx, 'safe area', context);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    const game = await open(page, `${ctx.server.origin}/index.html?seed=${SEED}`);
    const box = await page.$eval('canvas#screen', (c) => {
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: innerWidth, height: innerHeight };
    });
    const inside =
      box.left >= insets.left && box.top >= insets.top && box.right <= box.width - insets.right && box.bottom <= box.height - insets.bottom;
    if (!inside) fail(`the game's canvas ${JSON.stringify(box)} reaches into the screen's insets ${JSON.stringify(insets)}`);
    await playToWheel(game, 'Jogador 1');
    await page.keyboard.press('Enter');
    await game.waitScreen('jogo');
    await game.tapObject('BtnParar');
    await game.waitDialog('question').catch(() => fail('within the safe area a tap on PARAR did not ask the stop question'));
  } finally {
    await context.close();
  }
}

// The icons and the manifest are asked of the server only once the program has come (the
// browser's own fetches of them never show in the page's list of what it loaded), and the
// game is still installable: the manifest names its icons and the browser reads it whole.
async function iconsAfterTheProgram(page, cdp, server, when) {
  const manifest = await cdp.send('Page.getAppManifest');
  if (!manifest.url || !/manifest\.webmanifest$/.test(manifest.url)) fail(`${when} the page links no manifest (${JSON.stringify(manifest.url)})`);
  if (manifest.errors.length) fail(`${when} the manifest has faults: ${JSON.stringify(manifest.errors)}`);
  const named = JSON.parse(manifest.data || '{}').icons || [];
  if (!named.some((i) => i.sizes === '192x192') || !named.some((i) => i.sizes === '512x512')) fail(`${when} the manifest names the icons ${JSON.stringify(named)}`);
  // The test's own private browser context is no fault of the game's.
  const installabilityErrors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors.filter((e) => e.errorId !== 'in-incognito');
  if (installabilityErrors.length) fail(`${when} the game is not installable: ${JSON.stringify(installabilityErrors)}`);
  const linked = await page.$$eval('link[rel~="icon"], link[rel="apple-touch-icon"]', (ls) => ls.map((l) => l.getAttribute('href')));
  if (!linked.includes('icon-192.png')) fail(`${when} the page's icon links are ${JSON.stringify(linked)}`);
  const programEnd = await page.evaluate(() => {
    const program = performance.getEntriesByType('resource').filter((r) => /velmora\.(wasm|data)\?/.test(r.name));
    return program.length < 2 ? null : performance.timeOrigin + Math.max(...program.map((r) => r.responseEnd));
  });
  if (!programEnd) fail(`${when} the page did not list the program's downloads`);
  const early = server.sent.requests.filter((r) => /^\/(icon-\d+\.png|manifest\.webmanifest)$/.test(r.path) && r.at < programEnd);
  if (early.length) fail(`${when} ${early.map((r) => r.path).join(', ')} began downloading before the program had come`);
}

// A first visit over a phone network (1.6 Mbit/s, 150 ms round trips) on a processor four
// times slower: the game's title is what the page paints first, long before the program
// has come, and the menu comes in the end.
async function slowFirstVisit(ctx) {
  const server = ctx.slowServer || (ctx.slowServer = await (await import('./lib/server.mjs')).startServer(ctx.opts.site));
  const context = await ctx.browser.createBrowserContext();
  try {
    const page = await phonePage(ctx, 'slow first visit', context);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.evaluateOnNewDocument(() => {
      // What the page showed at its first contentful paint.
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) {
          if (e.name !== 'first-contentful-paint') continue;
          const title = document.querySelector('#loading .title');
          const shown = title && getComputedStyle(title).display !== 'none' && getComputedStyle(document.getElementById('loading')).display !== 'none';
          const program = performance.getEntriesByType('resource').filter((r) => /velmora\.(wasm|data)\?/.test(r.name) && r.responseEnd > 0);
          window.__velmoraFirstPaint = { at: e.startTime, title: shown ? title.textContent : null, programDone: program.length };
        }
      }).observe({ type: 'paint', buffered: true });
    });
    await page.goto(`${server.origin}/index.html?seed=${SEED}`, { waitUntil: 'domcontentloaded', timeout: 60_000 });
    const game = new Game(page, 180_000);
    await game.ready();
    const seen = await page.evaluate(() => ({
      paint: window.__velmoraFirstPaint,
      menu: performance.getEntriesByName('velmora-first-menu-frame')[0]?.startTime,
      loadingShown: getComputedStyle(document.getElementById('loading')).display !== 'none',
    }));
    if (!seen.paint) fail('on the slowed first visit the page never painted');
    if (seen.paint.title !== 'Velmora') fail(`on the slowed first visit the first paint did not show the title (${JSON.stringify(seen.paint)})`);
    if (seen.paint.programDone > 0) fail('on the slowed first visit nothing was painted before the program had come');
    if (seen.loadingShown) fail('the title and progress bar still cover the menu once it is drawn');
    if ((await game.screen()) !== 'menu') fail(`the slowed first visit is ready on ${await game.screen()}`);
    await iconsAfterTheProgram(page, cdp, server, 'on the slowed first visit');
    console.log(`slowed first visit: title painted at ${Math.round(seen.paint.at)} ms, first menu frame at ${Math.round(seen.menu)} ms`);
  } finally {
    await context.close();
    await ctx.slowServer?.close().catch(() => {});
  }
}

// Without WebGL (a blocklisted phone GPU) SDL's software renderer draws the game: at pixel
// ratio 3 the whole letterboxed menu, as the headless game draws it, and a tap lands where
// the player sees the button.
async function menuWithoutWebGL(ctx) {
  const { findChromium, launch } = await import('./lib/browser.mjs');
  const server = await (await import('./lib/server.mjs')).startServer(ctx.opts.site);
  const { browser, close } = await launch(findChromium(), ['--disable-3d-apis']);
  try {
    const page = await browser.newPage();
    ctx.lastPage = page;
    ctx.watchConsole(page, 'no WebGL', ctx.errors);
    await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
    const game = await open(page, `${server.origin}/index.html?seed=${SEED}`);
    const gl = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl'));
    if (gl) fail('Chromium gave WebGL despite --disable-3d-apis: the test would not test the software renderer');
    await game.waitFrames(2);
    compareCanvas(ctx, 'menu-without-webgl', await game.capture(), 'menu');
    await game.tapObject('BtnJogar');
    await game.waitScreen('jogadores');
  } finally {
    await close();
    await server.close().catch(() => {});
  }
}

// A visit after a new build was put on the server: the page that the service worker still
// serves hands over to the new build and starts again on it. Nothing of the old build is
// downloaded for nothing on the way: the browser warns of no preload left unused.
async function handOverToANewBuild(ctx) {
  const { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } = await import('node:fs');
  const os = await import('node:os');
  const live = mkdtempSync(path.join(os.tmpdir(), 'velmora-site-'));
  cpSync(ctx.opts.site, live, { recursive: true });
  const version = /var VERSION = '([0-9a-f]+)'/.exec(readFileSync(path.join(live, 'page.js'), 'utf8'))[1];
  const server = await (await import('./lib/server.mjs')).startServer(live);
  const context = await ctx.browser.createBrowserContext();
  const warnings = [];
  try {
    const page = await phonePage(ctx, 'hand-over', context);
    page.on('console', (msg) => {
      if (/preload/i.test(msg.text())) warnings.push(msg.text());
    });
    const url = `${server.origin}/index.html?seed=${SEED}`;
    await open(page, url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    // The next build: the same files under another version.
    const next = version.split('').reverse().join('');
    for (const name of ['index.html', 'page.js', 'sw.js']) {
      const file = path.join(live, name);
      writeFileSync(file, readFileSync(file, 'utf8').split(version).join(next));
    }
    await page.reload({ waitUntil: 'load' });
    await new Game(page).ready();
    await page
      .waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)), { timeout: 30_000, polling: 100 })
      .catch(() => fail('the new build never came to wait in the service worker'));
    await page.reload({ waitUntil: 'load' });
    await page
      .waitForFunction((v) => typeof window.velmora !== 'undefined' && document.querySelector(`script[src*="v=${v}"]`) !== null, { timeout: 60_000, polling: 50 }, next)
      .catch(() => fail('the page did not start again on the new build'));
    await new Game(page).ready();
    // The browser tells of an unused preload some seconds after the load.
    await new Promise((resolve) => setTimeout(resolve, 4000));
    if (warnings.length) fail(`handing over to a new build: ${warnings[0]}`);
  } finally {
    await context.close();
    await server.close().catch(() => {});
    rmSync(live, { recursive: true, force: true });
  }
}

// A spin, from the release of the swipe to the board, counted in the game's frames and in
// the display's refreshes, at 60 and at 120 refreshes a second.
async function spinAtRates(ctx) {
  const runs = {};
  for (const hz of [60, 120]) {
    const context = await ctx.browser.createBrowserContext();
    try {
      const page = await phonePage(ctx, `${hz} Hz`, context);
      await page.evaluateOnNewDocument(fakeDisplay, hz, 'responder');
      const game = await open(page, `${ctx.server.origin}/index.html?seed=${SEED}`);
      await playToWheel(game, 'Jogador 1');
      await page.keyboard.press('Enter');
      await game.waitScreen('jogo');
      await page.evaluate(() => (window.__velmoraDisplay.marks = []));
      const counts = () => page.evaluate(() => [window.velmora.refreshes(), window.__velmoraDisplay.refreshes]);
      const [gameRefreshes0, display0] = await counts();
      await game.swipe(1100, 100);
      await game.waitScreen('responder');
      await game.waitFrames(2);
      const marks = await page.evaluate(() => window.__velmoraDisplay.marks);
      const release = marks.find((m) => m.what === 'touchend');
      const board = marks.find((m) => m.what === 'screen');
      if (!release || !board) fail(`at ${hz} Hz the spin was not seen from release to board (${JSON.stringify(marks)})`);
      const [gameRefreshes1, display1] = await counts();
      runs[hz] = {
        frames: board.frame - release.frame,
        refreshes: board.refresh - release.refresh,
        gameRefreshes: gameRefreshes1 - gameRefreshes0,
        display: display1 - display0,
      };
    } finally {
      await context.close();
    }
  }
  const a = runs[60], b = runs[120];
  const seconds = (r, hz) => r.refreshes / hz;
  console.log(
    `spin from release to board: 60 Hz ${a.frames} frames in ${a.refreshes} refreshes (${seconds(a, 60).toFixed(3)} s), ` +
      `120 Hz ${b.frames} frames in ${b.refreshes} refreshes (${seconds(b, 120).toFixed(3)} s)`,
  );
  for (const [hz, r] of Object.entries(runs)) {
    // The game must take exactly one callback per refresh it is given.
    if (r.gameRefreshes !== r.display) fail(`at ${hz} Hz the game counted ${r.gameRefreshes} frame callbacks for ${r.display} refreshes`);
  }
  if (a.frames < 200) fail(`the spin lasted only ${a.frames} frames at 60 Hz`);
  // The release and the board's first refresh are each seen to within one refresh.
  if (Math.abs(a.frames - b.frames) > 2) fail(`a spin takes ${a.frames} frames at 60 Hz but ${b.frames} at 120 Hz`);
  if (Math.abs(a.refreshes - a.frames) > 2) fail(`at 60 Hz the spin's ${a.frames} frames took ${a.refreshes} refreshes`);
  if (Math.abs(b.refreshes - 2 * b.frames) > 3) {
    fail(`at 120 Hz the spin's ${b.frames} frames took ${b.refreshes} refreshes: ${seconds(b, 120).toFixed(3)} s against ${seconds(a, 60).toFixed(3)} s at 60 Hz`);
  }
}

async function offlineToWheel(ctx) {
  const page = ctx.phone;
  // A turn on the first page: its game is kept again (another page dropped it), and the
  // storage has its copy before the page goes.
  const phone = new Game(page);
  await phone.swipe(1100, 100);
  await phone.waitScreen('responder');
  await phone.tapObject('Tecla:o');
  await phone.waitScreen('jogo');
  const left = await phone.dump();
  await waitKeptInStorage(page, left.state);
  await ctx.server.close();
  await page.setOfflineMode(true);
  const fresh = await phonePage(ctx, 'offline');
  await fresh.setOfflineMode(true);
  await page.close();
  const game = await open(fresh, `${ctx.server.origin}/index.html?seed=${SEED}`).catch((e) =>
    fail(`without a network the page did not start: ${e.message.split('\n')[0]}`),
  );
  // A page has no games service, so without a network the menu says nothing of it; it asks
  // only whether to go on with the game the closed page left on its wheel, and goes on.
  await tapConfirm(game, 'question');
  await game.waitScreen('jogo');
  const resumed = await game.dump();
  if (JSON.stringify(resumed.state) !== JSON.stringify(left.state)) {
    fail(`the kept game came back as ${JSON.stringify(resumed.state)}, expected ${JSON.stringify(left.state)}`);
  }
  await game.waitFrames(30);
  const offline = await game.dialog();
  if (offline !== null) fail(`without a network the wheel opened a ${offline}`);
}

main().then(
  () => {
    console.log('browser test: passed');
  },
  (e) => {
    if (process.env.VELMORA_TEST_TRACE) console.error(e);
    const line = e instanceof Failure ? e.message : `${e.name}: ${(e.message || String(e)).split('\n')[0]}`;
    console.log(`browser test failed: ${line}`);
    process.exit(1);
  },
);
