// The site as tools/web/serve.py serves it: every answer carries the security headers and no
// Python version, a request that never arrives is dropped, and the page plays under its own
// Content-Security-Policy in Chromium with no console error and no refused load.
//
//   node serve-test.mjs --site SITE --serve tools/web/serve.py
import { spawn } from 'node:child_process';
import http from 'node:http';
import net from 'node:net';
import { parseArgs } from 'node:util';
import { findChromium, launch, watchConsole } from './lib/browser.mjs';
import { Game } from './lib/game.mjs';

const { values: args } = parseArgs({ options: { site: { type: 'string' }, serve: { type: 'string' } } });
const failures = [];
const check = (holds, what) => {
  if (!holds) failures.push(what);
};

// The request timeout is made short so that the dropped connection shows in a second.
const TIMEOUT = 1;
const server = spawn('python3', [args.serve, args.site, '--port', '0', '--timeout', String(TIMEOUT)], {
  stdio: ['ignore', 'pipe', 'inherit'],
});
// However the test ends, the server goes with it.
process.on('exit', () => server.kill());
const origin = await new Promise((resolve, reject) => {
  let out = '';
  server.stdout.on('data', (chunk) => {
    out += chunk;
    const found = out.match(/http:\/\/[^/\s]+\//);
    if (found) resolve(found[0].replace('localhost', '127.0.0.1'));
  });
  server.on('exit', (code) => reject(new Error(`serve.py ended with status ${code}: ${out}`)));
});

function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(origin + path, { headers }, (res) => {
      res.resume();
      res.on('end', () => resolve(res));
    }).on('error', reject);
  });
}

const WANTED = {
  'x-content-type-options': 'nosniff',
  'referrer-policy': 'no-referrer',
  vary: 'Accept-Encoding',
};
for (const [path, headers, status] of [
  ['', {}, 200],
  ['velmora.wasm', { 'Accept-Encoding': 'gzip' }, 200],
  ['velmora.js', {}, 200],
  ['icon-192.png', { 'Accept-Encoding': 'gzip' }, 200],
  ['no-such-file', {}, 404],
]) {
  const res = await get(path, headers);
  const label = `/${path}${headers['Accept-Encoding'] ? ' (gzip)' : ''}`;
  check(res.statusCode === status, `${label}: status ${res.statusCode}, not ${status}`);
  for (const [name, value] of Object.entries(WANTED)) {
    check(res.headers[name] === value, `${label}: ${name} is ${res.headers[name]}, not ${value}`);
  }
  const csp = res.headers['content-security-policy'] || '';
  check(csp.includes("'wasm-unsafe-eval'") && csp.includes("default-src 'self'"), `${label}: Content-Security-Policy is ${csp}`);
  check(!/python/i.test(res.headers.server || ''), `${label}: the Server header names Python: ${res.headers.server}`);
}

// Half a request, then silence: the server must let the connection go, not keep it open.
const dropped = await new Promise((resolve) => {
  const socket = net.connect(new URL(origin).port, '127.0.0.1', () => socket.write('GET / HTTP/1.1\r\nHost: x\r\n'));
  const giveUp = setTimeout(() => {
    socket.destroy();
    resolve(false);
  }, (TIMEOUT + 10) * 1000);
  socket.on('close', () => {
    clearTimeout(giveUp);
    resolve(true);
  });
  socket.on('error', () => {});
});
check(dropped, `a request that never ends was still open after ${TIMEOUT + 10} s`);

const chromium = findChromium();
if (!chromium) {
  failures.push('Chromium is missing: install Debian\'s chromium or set VELMORA_CHROMIUM');
} else {
  const { browser, close } = await launch(chromium);
  try {
    const page = await browser.newPage();
    const errors = [];
    watchConsole(page, 'page', errors);
    // A refusal by the policy is also an event of the page, whatever the console says.
    await page.evaluateOnNewDocument(() => {
      window.refused = [];
      document.addEventListener('securitypolicyviolation', (e) => window.refused.push(`${e.violatedDirective} ${e.blockedURI}`));
    });
    try {
      await page.goto(origin, { waitUntil: 'load' });
      const game = new Game(page);
      await game.ready();
      await game.waitFrames(30);
      // The button of the page that follows the end of the game starts it again.
      await Promise.all([
        page.waitForNavigation({ waitUntil: 'load' }),
        page.evaluate(() => document.getElementById('again').click()),
      ]).catch(() => failures.push('the button "Jogar de novo" did not load the page again'));
      await game.ready();
      const refused = await page.evaluate(() => window.refused);
      for (const r of refused) failures.push(`the page's policy refused ${r}`);
    } catch (e) {
      failures.push(e.message.split('\n')[0]);
    }
    failures.push(...errors);
  } finally {
    await close();
  }
}

server.kill();
if (failures.length) {
  console.log(`serve test failed:\n  ${failures.join('\n  ')}`);
  process.exit(1);
}
console.log('serve test: headers, dropped request and the page under its policy as they should be');
