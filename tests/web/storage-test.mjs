// What the browser keeps of a player's saves, played in headless Chromium on the built site:
//
//   node storage-test.mjs --site DIR --work DIR [--only NAME]
//
// - a saved score and name come back after a reload, with the program's download held back
//   (the saves read first) and with the read of the saves held back (the program first);
// - "Pontuação salva!" only once IndexedDB holds the score: with the storage's quota used up
//   the save says it could not be kept, and is kept once tried again with room; with the
//   site's data cleared at game over, what the save says is what a reload finds;
// - two pages saving 0, 10 and 30 ms apart both keep their scores;
// - damaged entries planted in IndexedDB are skipped, told once on the console, and the rest
//   of the store is read and saving works.
// Any console error fails it. A failure prints one line saying what went wrong and exits 1.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { Game, PHONE, PHONE_AGENT } from './lib/game.mjs';

const SEED = 7;
const SAVED = 'Pontuação salva! Para ver as melhores pontuações visite a tela Placar local.';
const NOT_SAVED = 'Não foi possível salvar a pontuação. Tente novamente.';
// The colour of a dialog's confirming button (OK, Sim).
const CONFIRM = [232, 92, 40];
// How long a side of a race is held back: far longer than the other side takes here.
const HOLD_BACK_MS = 1500;

class Failure extends Error {}
const fail = (message) => {
  throw new Failure(message);
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function main() {
  const { values: opts } = parseArgs({
    options: { site: { type: 'string' }, work: { type: 'string' }, only: { type: 'string' } },
  });
  if (!opts.site || !opts.work) fail('usage: storage-test.mjs --site DIR --work DIR [--only NAME]');
  mkdirSync(opts.work, { recursive: true });
  const { findChromium, launch, watchConsole } = await import('./lib/browser.mjs').catch((e) =>
    fail(`puppeteer-core is missing (${e.code || e.message}): run tools/install-deps.sh`),
  );
  const chromium = findChromium();
  if (!chromium) fail("Chromium is missing: install Debian's chromium (tools/install-deps.sh) or set VELMORA_CHROMIUM");
  const { startServer } = await import('./lib/server.mjs');
  const server = await startServer(opts.site);
  const { browser, close } = await launch(chromium);
  const ctx = { opts, server, browser, errors: [], warnings: [], watchConsole, pages: [] };
  const scenarios = { startOrders, quotaExhausted, siteDataCleared, twoPages, damagedEntries };
  try {
    for (const [name, run] of Object.entries(scenarios)) {
      if (opts.only && opts.only !== name) continue;
      const context = await browser.createBrowserContext();
      try {
        await run(ctx, context);
        checkConsole(ctx);
        console.log(`${name}: passed`);
      } finally {
        await context.close().catch(() => {});
      }
    }
  } catch (e) {
    await ctx.lastPage?.screenshot({ path: path.join(opts.work, 'storage-failure.png') }).catch(() => {});
    throw e;
  } finally {
    await close();
    await server.close().catch(() => {});
  }
}

function checkConsole(ctx) {
  const { errors } = ctx;
  if (errors.length) fail(errors[0] + (errors.length > 1 ? ` (and ${errors.length - 1} more)` : ''));
}

// A phone's page on the site, with the service worker bypassed, so that every request of the
// program reaches the network, where the test can hold it back.
async function phonePage(ctx, context, label, options = {}) {
  const page = await context.newPage(options);
  ctx.lastPage = page;
  ctx.watchConsole(page, label, ctx.errors);
  // Which start of the page a warning came in.
  page.life = 0;
  page.on('framenavigated', (frame) => {
    if (frame === page.mainFrame()) page.life += 1;
  });
  page.on('console', (msg) => {
    if (msg.type() === 'warn' || msg.type() === 'warning') ctx.warnings.push({ label, life: page.life, text: msg.text() });
  });
  await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
  await page.setBypassServiceWorker(true);
  return page;
}

// An empty page of the site's origin, answered by the test itself: the test reaches the
// origin's storage from there before the game starts.
async function blankPage(page, origin) {
  const url = `${origin}/blank-for-the-test`;
  const answer = (request) => {
    if (request.isInterceptResolutionHandled()) return;
    if (request.url() === url) {
      request.respond({ status: 200, contentType: 'text/html', body: '<!doctype html><title>blank</title><link rel="icon" href="data:,">' });
    } else {
      request.continue();
    }
  };
  await page.setRequestInterception(true);
  page.on('request', answer);
  await page.goto(url, { waitUntil: 'load' });
  page.off('request', answer);
  await page.setRequestInterception(false);
}

const gameUrl = (ctx) => `${ctx.server.origin}/index.html?seed=${SEED}`;

async function start(page, url, reload = false) {
  if (reload) {
    await page.reload({ waitUntil: 'load' });
  } else {
    await page.goto(url, { waitUntil: 'load' });
  }
  const game = new Game(page);
  await game.ready();
  return game;
}

async function tapConfirm(game, kind) {
  await game.waitDialog(kind);
  await game.waitSteps(2);
  const b = await game.buttonOfColour((await game.capture()).picture, CONFIRM);
  await game.tap(b.x, b.y);
  await game.page
    .waitForFunction(() => window.velmora.dialog() === null, { timeout: 10_000, polling: 10 })
    .catch(() => fail(`tapping the ${kind}'s confirming button did not close it`));
}

// From the menu to the name prompt; what the prompt offers.
async function toPrompt(game) {
  await game.tapObject('BtnJogar');
  await game.waitScreen('jogadores');
  await game.tapObject('Btn1Jogador');
  await game.waitDialog('prompt');
  await game.page.waitForSelector('input#name-field', { visible: true, timeout: 10_000 });
  return game.page.$eval('input#name-field', (f) => f.value);
}

// A one-player game named `name` from the menu to the game-over screen with SALVAR shown;
// the points it scored. Round 0 of seed 7 hides CANGURU, GOLFINHO and PANTERA: O is two
// letters.
async function playToGameOver(game, name) {
  await toPrompt(game);
  await game.page.keyboard.type(name);
  await game.page.keyboard.press('Enter');
  // A name the browser could not keep is told; the game goes on with it.
  await game.page.waitForFunction(() => window.velmora.screen() === 'jogo' || window.velmora.dialog() === 'message', { timeout: 60_000, polling: 10 });
  if ((await game.dialog()) === 'message') await tapConfirm(game, 'message');
  await game.waitScreen('jogo');
  const kept = (await game.dump()).state.gNome1;
  if (kept !== name) fail(`the player is named "${kept}", expected "${name}"`);
  await game.swipe(1100, 100);
  await game.waitScreen('responder');
  await game.tapObject('Tecla:o');
  await game.waitScreen('jogo');
  const points = (await game.dump()).state.gPontos1;
  if (!(points > 0)) fail(`a right letter left ${name} with ${points} points`);
  await game.tapObject('BtnParar');
  await tapConfirm(game, 'question');
  await game.waitScreen('game_over');
  await game.waitFrames(30);
  return points;
}

// SALVAR, and what the game said about it (the message is closed).
async function save(game) {
  await game.tapObject('BtnSalvar');
  return closeSaveMessage(game);
}

async function closeSaveMessage(game) {
  await game.waitDialog('message');
  const said = await game.page.evaluate(() => window.velmora.dialogText());
  await tapConfirm(game, 'message');
  return said;
}

// What a new start of the page finds: the scoreboard, and the name the prompt offers.
async function afterReload(page) {
  let game = await start(page, null, true);
  const storage = await page.evaluate(() => window.velmora.storage());
  await game.tapObject('BtnPlacar');
  await game.waitScreen('placar_local');
  const scores = (await game.dump()).scores.filter((s) => s.name !== '' && s.score > 0);
  game = await start(page, null, true);
  const offered = await toPrompt(game);
  return { scores, offered, storage };
}

function expectKept(where, found, expected) {
  for (const [name, points] of expected) {
    const s = found.scores.find((x) => x.name === name);
    if (!s || s.score !== points) {
      fail(`${where}: the scoreboard lists ${JSON.stringify(found.scores)}, without ${name} with ${points}`);
    }
  }
}

// ---- The program's compile and the read of the saves, in either order.

async function startOrders(ctx, context) {
  const page = await phonePage(ctx, context, 'start orders');
  let game = await start(page, gameUrl(ctx));
  const points = await playToGameOver(game, 'João');
  const said = await save(game);
  if (said !== SAVED) fail(`the first save said "${said}"`);

  // The program's download held back: the saves are read long before its memory exists.
  let holdWasm = true;
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.isInterceptResolutionHandled()) return;
    if (holdWasm && request.url().includes('.wasm')) {
      setTimeout(() => request.continue().catch(() => {}), HOLD_BACK_MS);
    } else {
      request.continue().catch(() => {});
    }
  });
  let found = await afterReload(page);
  checkFound('with the program held back', found, points);
  await expectOrder(page, 'read-first');

  // The read of the saves held back: the program is compiled long before they arrive.
  holdWasm = false;
  await page.evaluateOnNewDocument(holdBackStorageOpen, HOLD_BACK_MS);
  found = await afterReload(page);
  checkFound('with the storage read held back', found, points);
  await expectOrder(page, 'program-first');
}

function checkFound(where, found, points) {
  if (found.storage !== 'persistent') fail(`${where}, the page's storage is ${found.storage}`);
  expectKept(`${where}, after a reload`, found, [['João', points]]);
  if (found.offered !== 'João') fail(`${where}, after a reload the name prompt offers "${found.offered}", not João`);
}

// Run in the page before its own scripts: every IndexedDB open answers late.
function holdBackStorageOpen(ms) {
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (...args) {
    const request = open.apply(this, args);
    request.addEventListener(
      'success',
      (e) => {
        e.stopImmediatePropagation();
        setTimeout(() => request.dispatchEvent(new Event('success')), ms);
      },
      { once: true },
    );
    return request;
  };
}

// Which ended first on the page's last start: the read of the saves or the program's download.
async function expectOrder(page, expected) {
  const t = await page.evaluate(() => {
    const read = performance.getEntriesByName('velmora-data-read')[0];
    const wasm = performance.getEntriesByType('resource').find((r) => r.name.includes('.wasm'));
    return { read: read ? read.startTime : null, wasm: wasm ? wasm.responseEnd : null };
  });
  if (t.read === null || t.wasm === null) fail(`the page's start left no marks to tell its order (${JSON.stringify(t)})`);
  const got = t.read < t.wasm ? 'read-first' : 'program-first';
  if (got !== expected) fail(`the start was meant to be ${expected} but was ${got} (read at ${t.read} ms, program at ${t.wasm} ms)`);
}

// ---- A save is told kept only once the browser keeps it.

// The browser's storage checks its quota once, at the first write of the origin's storage,
// and lets later writes use what it found: so the quota is taken away before the game's
// first visit, and given back while it plays.
async function quotaExhausted(ctx, context) {
  const page = await phonePage(ctx, context, 'quota');
  const cdp = await page.createCDPSession();
  const origin = ctx.server.origin;
  await blankPage(page, origin);
  await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
  let game = await start(page, gameUrl(ctx));
  const lost = await playToGameOver(game, 'Ana');
  const said = await save(game);
  if (said !== NOT_SAVED) fail(`with no quota left the save said "${said}"`);
  if (!(await game.dump()).objects.some((o) => o.name === 'BtnSalvar')) fail('after a failed save SALVAR is gone');
  let found = await afterReload(page);
  if (found.scores.some((s) => s.name === 'Ana')) fail(`a save that said it was not kept is on the scoreboard after a reload (${lost} points)`);

  // Tried again once there is room: kept.
  game = await start(page, null, true);
  const points = await playToGameOver(game, 'Bia');
  if ((await save(game)) !== NOT_SAVED) fail('with no quota left the second save was not refused');
  await cdp.send('Storage.overrideQuotaForOrigin', { origin });
  await game.waitFrames(5);
  const again = await save(game);
  if (again !== SAVED) fail(`with room again the save said "${again}"`);
  found = await afterReload(page);
  expectKept('after a save refused and tried again', found, [['Bia', points]]);
  if (found.scores.some((s) => s.name === 'Ana')) fail('the refused save came back');
}

async function siteDataCleared(ctx, context) {
  const page = await phonePage(ctx, context, 'site data cleared');
  const cdp = await page.createCDPSession();
  let game = await start(page, gameUrl(ctx));
  const first = await playToGameOver(game, 'Ana');
  if ((await save(game)) !== SAVED) fail('the first save was not kept');
  game = await start(page, null, true);
  const points = await playToGameOver(game, 'Bia');
  await cdp.send('Storage.clearDataForOrigin', { origin: ctx.server.origin, storageTypes: 'all' });
  const said = await save(game);
  const found = await afterReload(page);
  const listed = found.scores.some((s) => s.name === 'Bia');
  if (said === SAVED && !listed) fail(`after the site's data was cleared the save said "${said}", and a reload lists ${JSON.stringify(found.scores)}`);
  if (said !== SAVED && said !== NOT_SAVED) fail(`after the site's data was cleared the save said "${said}"`);
  if (said === NOT_SAVED && listed) fail('a save that said it was not kept is on the scoreboard after a reload');
  // What was cleared stays cleared: the page does not write back what it had read.
  if (found.scores.some((s) => s.name === 'Ana')) fail(`a score cleared with the site's data came back (${first} points)`);
  if (said !== SAVED) fail(`after the site's data was cleared the save said "${said}", though the browser could keep it`);
  expectKept("after the site's data was cleared", found, [['Bia', points]]);
}

// ---- Two pages of the game saving at once.

async function twoPages(ctx, context) {
  for (const apart of [0, 10, 30]) {
    // Two windows, each shown, as two phones' worth of game side by side: a tab behind
    // another would pause its game.
    const pages = [];
    for (const which of ['first', 'second']) pages.push(await phonePage(ctx, context, `${which} page, ${apart} ms`, { type: 'window' }));
    const games = await Promise.all(pages.map((p) => start(p, gameUrl(ctx))));
    const names = [`Ana${apart}`, `Bia${apart}`];
    // One after the other: a finger's swipe is paced by the frames of its page.
    const points = [];
    for (const [i, g] of games.entries()) points.push(await playToGameOver(g, names[i]));
    // Both fingers down on SALVAR, then lifted `apart` ms from each other.
    const at = await Promise.all(games.map((g) => g.centreOf('BtnSalvar').then((c) => g.toPage(c.x, c.y))));
    await Promise.all(games.map((g, i) => g.page.touchscreen.touchStart(at[i].x, at[i].y)));
    await Promise.all(games.map((g) => g.waitSteps(2)));
    const first = games[0].page.touchscreen.touchEnd();
    if (apart) await sleep(apart);
    const second = games[1].page.touchscreen.touchEnd();
    await Promise.all([first, second]);
    const said = await Promise.all(games.map((g) => closeSaveMessage(g)));
    said.forEach((s, i) => {
      if (s !== SAVED) fail(`${apart} ms apart, ${names[i]}'s save said "${s}"`);
    });
    const found = await afterReload(pages[0]);
    expectKept(`two pages saving ${apart} ms apart`, found, names.map((n, i) => [n, points[i]]));
    await Promise.all(pages.map((p) => p.close()));
  }
}

// ---- Damaged entries in IndexedDB.

// Plants entries in the page's database, as the storage keeps them ({timestamp, mode,
// contents} by path), at `version`. Run in a page of the site's origin.
async function plant(entries, version) {
  const wipe = () =>
    new Promise((resolve, reject) => {
      const r = indexedDB.deleteDatabase('/data');
      r.onsuccess = () => resolve();
      r.onerror = () => reject(r.error);
    });
  await wipe();
  const db = await new Promise((resolve, reject) => {
    const r = indexedDB.open('/data', version);
    r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });
  const revive = (v) => {
    if (v === null || typeof v !== 'object') return v;
    const out = {};
    for (const [k, x] of Object.entries(v)) {
      if (k === 'timestamp' && x === '@now') out[k] = new Date();
      else if (k === 'contents' && Array.isArray(x)) out[k] = new Uint8Array(x);
      else out[k] = x;
    }
    return out;
  };
  await new Promise((resolve, reject) => {
    const t = db.transaction(['FILE_DATA'], 'readwrite');
    for (const [key, value] of entries) t.objectStore('FILE_DATA').put(revive(value), key);
    t.oncomplete = () => resolve();
    t.onabort = () => reject(t.error);
  });
  db.close();
}

// The data files as the game itself kept them: key -> contents, as plain arrays.
async function keptEntries(page) {
  return page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const r = indexedDB.open('/data');
        r.onsuccess = () => {
          const t = r.result.transaction(['FILE_DATA'], 'readonly');
          const out = [];
          const c = t.objectStore('FILE_DATA').openCursor();
          c.onsuccess = () => {
            const cur = c.result;
            if (!cur) return;
            if (cur.value && cur.value.contents) out.push([cur.key, Array.from(cur.value.contents)]);
            cur.continue();
          };
          t.oncomplete = () => {
            r.result.close();
            resolve(out);
          };
          t.onabort = () => reject(t.error);
        };
        r.onerror = () => reject(r.error);
      }),
  );
}

async function damagedEntries(ctx, context) {
  // The good files, made by the game: a name and a score.
  const maker = await phonePage(ctx, context, 'damage: the good files');
  const game = await start(maker, gameUrl(ctx));
  const points = await playToGameOver(game, 'Zé');
  if ((await save(game)) !== SAVED) fail('the save that makes the good files was not kept');
  const good = new Map(await keptEntries(maker));
  await maker.close();
  const SCORES = '/data/placar_local.ini';
  const SETTINGS = '/data/tiv_velmora_v1.ini';
  if (!good.has(SCORES) || !good.has(SETTINGS)) fail(`the game kept ${[...good.keys()].join(', ')}, not its two data files`);
  const file = (key) => ({ timestamp: '@now', mode: 0o100644, contents: good.get(key) });
  const cases = [
    { what: 'an entry with no contents', entry: ['/data/velho.ini', { timestamp: '@now', mode: 0o100644 }] },
    { what: 'an entry whose folder is missing', entry: ['/data/sumiu/placar_local.ini', file(SCORES)] },
    { what: 'an entry outside /data', entry: ['/outra/placar_local.ini', file(SCORES)] },
    { what: 'an entry that holds no object', entry: ['/data/numero.ini', 42] },
    { what: 'an entry whose key is not a path', entry: [7, file(SCORES)] },
    { what: 'the score table with a time that is not a date', entry: [SCORES, { ...file(SCORES), timestamp: 'ontem' }], scoresLost: true },
    { what: 'the score table marked as a folder', entry: [SCORES, { timestamp: '@now', mode: 0o40777 }], scoresLost: true },
    { what: 'the settings file marked as a folder', entry: [SETTINGS, { timestamp: '@now', mode: 0o40755 }], namesLost: true },
    { what: 'a database at a newer version', entry: null, version: 22 },
  ];
  for (const c of cases) {
    const label = `damage: ${c.what}`;
    const page = await phonePage(ctx, context, label);
    await blankPage(page, ctx.server.origin);
    const entries = [[SCORES, file(SCORES)], [SETTINGS, file(SETTINGS)]].filter(([k]) => !c.entry || k !== c.entry[0]);
    if (c.entry) entries.push(c.entry);
    await page.evaluate(plant, entries, c.version || 21);
    const warned = ctx.warnings.length;
    const firstLife = page.life + 1;
    let g = await start(page, gameUrl(ctx));
    const storage = await page.evaluate(() => window.velmora.storage());
    if (storage !== 'persistent') fail(`${c.what}: the page's storage is ${storage}`);
    const offered = await toPrompt(g);
    const expectName = c.namesLost ? 'Jogador 1' : 'Zé';
    if (offered !== expectName) fail(`${c.what}: the name prompt offers "${offered}", expected "${expectName}"`);
    // A save works, and reads the rest of the store again (told nothing new).
    g = await start(page, null, true);
    const more = await playToGameOver(g, 'Lia');
    const said = await save(g);
    if (said !== SAVED) fail(`${c.what}: the save said "${said}"`);
    const found = await afterReload(page);
    expectKept(c.what, found, c.scoresLost ? [['Lia', more]] : [['Zé', points], ['Lia', more]]);
    if (found.offered !== 'Lia') fail(`${c.what}: after a save and a reload the prompt offers "${found.offered}", not Lia`);
    // Told on the page's first start, and never twice in one start (a save reads the store
    // again).
    const key = c.entry ? JSON.stringify(String(c.entry[0])) : 'at version';
    const told = ctx.warnings.slice(warned).filter((w) => w.label === label && w.text.includes(key));
    const lives = told.map((w) => w.life);
    if (!told.length || lives[0] !== firstLife) fail(`${c.what}: nothing was told on the console at the first start (${JSON.stringify(ctx.warnings.slice(warned))})`);
    if (new Set(lives).size !== lives.length) fail(`${c.what}: told more than once in one start: ${JSON.stringify(told.map((w) => w.text))}`);
    await page.close();
  }
}

main().then(
  () => console.log('storage test: passed'),
  (e) => {
    if (process.env.VELMORA_TEST_TRACE) console.error(e);
    const line = e instanceof Failure ? e.message : `${e.name}: ${(e.message || String(e)).split('\n')[0]}`;
    console.log(`storage test failed: ${line}`);
    process.exit(1);
  },
);
