// The web build played in one browser engine (Chromium, Firefox ESR or WebKitGTK), as a
// phone player plays it where the engine can be a phone:
//
//   node engine-test.mjs --engine chromium|firefox|webkit --site DIR --work DIR
//
// A whole one-player game to a saved score, the phone's back gesture during it (it asks the
// stop question and the page stays; back again answers no), then two reloads that find the
// score and the name again, and a reload mid-game that goes on with the kept game. Any
// console error fails it. A failure, or an engine that is not
// on the machine, prints one line and exits 1.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { ENGINES, findEngine, openEngine } from './lib/engines.mjs';
import { Game } from './lib/game.mjs';
import { waitKeptInStorage } from './lib/kept.mjs';

const SEED = 7;
const NAME = 'Zoë';
const CONFIRM = [232, 92, 40];

class Failure extends Error {}
const fail = (message) => {
  throw new Failure(message);
};

async function tapConfirm(game, kind) {
  await game.waitDialog(kind);
  await game.waitSteps(2);
  const b = await game.buttonOfColour((await game.capture()).picture, CONFIRM);
  await game.tap(b.x, b.y);
  await game.page
    .waitForFunction(() => window.velmora.dialog() === null, { timeout: 10_000, polling: 10 })
    .catch(() => fail(`tapping the ${kind}'s confirming button did not close it`));
}

async function ready(page) {
  const game = new Game(page, 90_000);
  await game.ready();
  return game;
}

async function toPrompt(game) {
  await game.tapObject('BtnJogar');
  await game.waitScreen('jogadores');
  await game.tapObject('Btn1Jogador');
  await game.waitDialog('prompt');
  await game.page.waitForFunction(() => document.activeElement && document.activeElement.id === 'name-field', { timeout: 10_000, polling: 20 }).catch(() => fail('the name field does not take the focus at the prompt'));
}

async function play(engine, page, url, checkConsole) {
  await page.goto(url);
  let game = await ready(page);
  const storage = await page.evaluate(() => window.velmora.storage());
  if (storage !== 'persistent') fail(`the page's storage is ${storage}, expected persistent`);
  if ((await game.screen()) !== 'menu') fail(`the page is ready on ${await game.screen()}, not on the menu`);

  await toPrompt(game);
  await page.keyboard.type(NAME);
  await page.keyboard.press('Enter');
  await game.waitScreen('jogo');
  const named = (await game.dump()).state.gNome1;
  if (named !== NAME) fail(`the player is named "${named}", expected "${NAME}"`);
  await game.waitFrames(10);

  // Back during a game: the stop question, and the page stays; back again answers no.
  const address = await page.evaluate(() => location.href);
  await page.goBack().catch(() => {});
  await game.waitDialog('question').catch(() => fail('back during a game did not ask the stop question'));
  if ((await page.evaluate(() => location.href)) !== address) fail('back during a game left the page');
  await page.goBack().catch(() => {});
  await page
    .waitForFunction(() => window.velmora.dialog() === null, { timeout: 10_000, polling: 10 })
    .catch(() => fail('back with the stop question open did not answer it'));
  if ((await game.screen()) !== 'jogo') fail(`back twice left the game for ${await game.screen()}`);
  await checkConsole();

  await game.swipe(1100, 100);
  await game.waitScreen('responder');
  // Round 0 of seed 7 hides CANGURU, GOLFINHO and PANTERA: O is worth two letters.
  await game.tapObject('Tecla:o');
  await game.waitScreen('jogo');
  const scored = (await game.dump()).state.gPontos1;
  if (!(scored > 0)) fail(`a right letter left the player with ${scored} points`);
  await game.waitFrames(30);
  await game.tapObject('BtnParar');
  await tapConfirm(game, 'question');
  await game.waitScreen('game_over');
  await game.waitFrames(20);
  await game.tapObject('BtnSalvar');
  await tapConfirm(game, 'message');
  const saved = (await game.dump()).scores.find((s) => s.name === NAME);
  if (!saved || saved.score !== scored) fail(`after SALVAR the scoreboard holds ${JSON.stringify(saved)}, expected ${NAME} with ${scored}`);
  await checkConsole();

  // Two reloads, two new starts: the score and the name come back from the page's storage.
  await page.reload();
  game = await ready(page);
  await game.tapObject('BtnPlacar');
  await game.waitScreen('placar_local');
  const listed = (await game.dump()).scores.find((s) => s.name === NAME);
  if (!listed || listed.score !== scored) fail(`after a reload the scoreboard lists ${JSON.stringify(listed)}, expected ${NAME} with ${scored}`);
  await checkConsole();
  await page.reload();
  game = await ready(page);
  await toPrompt(game);
  const offered = await page.$eval('#name-field', (f) => f.value);
  if (offered !== NAME) fail(`after a second reload the name field offers "${offered}", expected "${NAME}"`);
  await page.keyboard.press('Enter');
  await game.waitScreen('jogo');
  await checkConsole();
  await reloadMidGame(game);
  await checkConsole();
  return scored;
}

// The state the wheel screen goes on from after a reload on the board: the same turn, its
// value gone with the board.
function asOnTheWheel(state) {
  return JSON.stringify({ ...state, gValorLetra: 0 });
}

// A reload mid-game goes on with the kept game: the menu asks, and yes opens the wheel as it
// was. Once with the copy to the storage done (the storage holds the wheel's keep), and
// once reloaded in the very frame the wheel was entered, before its copy can be done: the
// game then goes on from the wheel or from the board's entry before it, never from anything
// else.
async function reloadMidGame(game) {
  const page = game.page;
  for (const order of ['copied', 'at once']) {
    await game.swipe(1100, 100);
    await game.waitScreen('responder');
    const board = asOnTheWheel((await game.dump()).state);
    await game.tapObject(order === 'copied' ? 'Tecla:a' : 'Tecla:e');
    await game.waitScreen('jogo');
    const onWheel = (await game.dump()).state;
    const wheel = JSON.stringify(onWheel);
    if (order === 'copied') await waitKeptInStorage(page, onWheel);
    await page.reload();
    game = await ready(page);
    await tapConfirm(game, 'question');
    await game.waitScreen('jogo');
    const resumed = JSON.stringify((await game.dump()).state);
    const allowed = order === 'copied' ? [wheel] : [wheel, board];
    console.log(`reload mid-game (${order}): went on from the ${resumed === wheel ? 'wheel' : 'board'}`);
    if (!allowed.includes(resumed)) fail(`a reload mid-game (${order}) went on with ${resumed}, expected ${allowed.join(' or ')}`);
  }
}

async function main() {
  const { values: opts } = parseArgs({
    options: { engine: { type: 'string' }, site: { type: 'string' }, work: { type: 'string' } },
  });
  if (!ENGINES.includes(opts.engine) || !opts.site || !opts.work) fail(`usage: engine-test.mjs --engine ${ENGINES.join('|')} --site DIR --work DIR`);
  mkdirSync(opts.work, { recursive: true });
  const found = findEngine(opts.engine);
  if (found.missing) fail(found.missing);
  const { startServer } = await import('./lib/server.mjs');
  const server = await startServer(opts.site);
  const errors = [];
  let opened;
  try {
    opened = await openEngine(opts.engine, found, { errors });
    const page = opened.page;
    const checkConsole = async () => {
      await page.checkConsole?.();
      if (errors.length) fail(errors[0] + (errors.length > 1 ? ` (and ${errors.length - 1} more)` : ''));
    };
    const started = Date.now();
    const scored = await play(opts.engine, page, `${server.origin}/index.html?seed=${SEED}`, checkConsole);
    console.log(`${opts.engine}: a game to a saved score of ${scored}, back, two reloads: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  } catch (e) {
    await opened?.page.screenshot({ path: path.join(opts.work, `${opts.engine}-failure.png`) }).catch(() => {});
    throw e;
  } finally {
    await opened?.close();
    await server.close().catch(() => {});
  }
}

main().then(
  () => console.log('browser test: passed'),
  (e) => {
    if (process.env.VELMORA_TEST_TRACE) console.error(e);
    const line = e instanceof Failure ? e.message : `${e.name}: ${(e.message || String(e)).split('\n')[0]}`;
    console.log(`browser test failed: ${line}`);
    process.exit(1);
  },
);
