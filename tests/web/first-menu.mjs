// How long each engine takes from navigation to the first drawn menu frame, on a first
// visit and on a repeat visit (the service worker's copy), for the README:
//
//   node first-menu.mjs --site DIR [--engine NAME]... [--runs N]
import { parseArgs } from 'node:util';
import { ENGINES, findEngine, openEngine } from './lib/engines.mjs';
import { Game } from './lib/game.mjs';
import { startServer } from './lib/server.mjs';

const { values: opts } = parseArgs({
  options: { site: { type: 'string' }, engine: { type: 'string', multiple: true }, runs: { type: 'string', default: '3' } },
});
const menuAt = (page) => page.evaluate(() => performance.getEntriesByName('velmora-first-menu-frame')[0]?.startTime);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
for (const engine of opts.engine || ENGINES) {
  const found = findEngine(engine);
  if (found.missing) {
    console.log(`${engine}: ${found.missing}`);
    continue;
  }
  const first = [], repeat = [];
  for (let run = 0; run < Number(opts.runs); ++run) {
    const server = await startServer(opts.site);
    const { page, close } = await openEngine(engine, found, { errors: [] });
    try {
      await page.goto(`${server.origin}/index.html`);
      await new Game(page, 120_000).ready();
      first.push(await menuAt(page));
      await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await page.reload();
      await new Game(page, 120_000).ready();
      repeat.push(await menuAt(page));
    } finally {
      await close();
      await server.close();
    }
  }
  console.log(`${engine}: first visit ${Math.round(median(first))} ms (${first.map(Math.round).join(', ')}), repeat visit ${Math.round(median(repeat))} ms (${repeat.map(Math.round).join(', ')})`);
}
