// WebKitGTK driven over the W3C WebDriver protocol (WebKitWebDriver with MiniBrowser, under
// Xvfb), behind the small part of puppeteer's Page that the browser tests use: evaluate,
// waitForFunction, $eval, goto, reload, goBack, screenshot, keyboard and a finger. WebKitGTK
// is a desktop port: it has no touch, so the finger is the mouse's pointer.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { setTimeout as sleep } from 'node:timers/promises';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
export const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

async function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

class Driver {
  constructor(base) {
    this.base = base;
  }

  async call(method, path, body) {
    const res = await fetch(this.base + path, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const reply = await res.json().catch(() => ({}));
    if (!res.ok) {
      const v = reply.value || {};
      throw new Error(`WebDriver ${method} ${path}: ${v.error || res.status}: ${(v.message || '').split('\n')[0]}`);
    }
    return reply.value;
  }
}

// Turns a function and its arguments into a script the driver runs in the page: a promise
// it returns is waited for.
function script(fn, args) {
  const body = typeof fn === 'function' ? `return (${fn.toString()}).apply(null, arguments);` : `return (${fn});`;
  return { script: body, args };
}

class WebDriverPage {
  constructor(driver, session) {
    this.driver = driver;
    this.session = session;
    this.listeners = { console: [], pageerror: [] };
    this.keyboard = {
      type: (text) => this.keys([...text]),
      press: (key) => this.keys([KEYS[key] || key]),
    };
    const finger = { x: 0, y: 0 };
    const pointer = (actions) =>
      this.call('POST', '/actions', {
        actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: 'mouse' }, actions }],
      });
    this.touchscreen = {
      touchStart: (x, y) => {
        Object.assign(finger, { x, y });
        return pointer([{ type: 'pointerMove', duration: 0, x: Math.round(x), y: Math.round(y) }, { type: 'pointerDown', button: 0 }]);
      },
      touchMove: (x, y) => {
        Object.assign(finger, { x, y });
        return pointer([{ type: 'pointerMove', duration: 0, x: Math.round(x), y: Math.round(y) }]);
      },
      touchEnd: () => pointer([{ type: 'pointerUp', button: 0 }]),
    };
  }

  call(method, path, body) {
    return this.driver.call(method, `/session/${this.session}${path}`, body);
  }

  keys(values) {
    const actions = [];
    for (const v of values) actions.push({ type: 'keyDown', value: v }, { type: 'keyUp', value: v });
    return this.call('POST', '/actions', { actions: [{ type: 'key', id: 'keys', actions }] });
  }

  on(type, listener) {
    (this.listeners[type] ||= []).push(listener);
  }

  async evaluate(fn, ...args) {
    return this.call('POST', '/execute/async', {
      script:
        `const done = arguments[arguments.length - 1];` +
        `Promise.resolve().then(() => (${fn.toString()}).apply(null, Array.from(arguments).slice(0, -1)))` +
        `.then((v) => done({ ok: v === undefined ? null : v }), (e) => done({ error: String(e && e.message || e) }));`,
      args,
    }).then((r) => {
      if (r && r.error !== undefined) throw new Error(r.error);
      return r ? r.ok : r;
    });
  }

  async waitForFunction(fn, { timeout = 30_000, polling = 20 } = {}, ...args) {
    const until = Date.now() + timeout;
    for (;;) {
      const v = await this.evaluate(fn, ...args).catch(() => false);
      if (v) return v;
      if (Date.now() > until) throw new Error(`waiting for ${fn.toString().slice(0, 80)} failed: timeout ${timeout} ms exceeded`);
      await sleep(Math.max(polling, 10));
    }
  }

  async $eval(selector, fn) {
    return this.evaluate(`(s) => (${fn.toString()})(document.querySelector(s))`, selector);
  }

  async goto(url) {
    await this.call('POST', '/url', { url });
  }
  async reload() {
    await this.call('POST', '/refresh', {});
  }
  async goBack() {
    await this.call('POST', '/back', {});
  }
  async screenshot({ path } = {}) {
    const png = Buffer.from(await this.call('GET', '/screenshot'), 'base64');
    if (path) (await import('node:fs')).writeFileSync(path, png);
    return png;
  }
}

// WebKitWebDriver on a free port, one session of MiniBrowser. The caller runs under a display.
export async function launchWebKit(driverPath = 'WebKitWebDriver', browserPath = MINIBROWSER) {
  const port = await freePort();
  const proc = spawn(driverPath, [`--port=${port}`], { stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  proc.stderr.on('data', (d) => (stderr += d));
  const driver = new Driver(`http://127.0.0.1:${port}`);
  for (let i = 0; ; ++i) {
    const up = await driver.call('GET', '/status').then(() => true, () => false);
    if (up) break;
    if (i > 100 || proc.exitCode !== null) throw new Error(`WebKitWebDriver did not start: ${stderr.trim().split('\n').pop() || 'no answer'}`);
    await sleep(100);
  }
  const created = await driver.call('POST', '/session', {
    capabilities: {
      alwaysMatch: {
        'webkitgtk:browserOptions': {
          binary: browserPath,
          args: ['--automation', '--enable-webgl=true', '--enable-webaudio=true', '--enable-write-console-messages-to-stdout=true'],
        },
      },
    },
  });
  const page = new WebDriverPage(driver, created.sessionId);
  await page.call('POST', '/window/rect', { width: 1280, height: 800 }).catch(() => {});
  const close = async () => {
    await driver.call('DELETE', `/session/${created.sessionId}`).catch(() => {});
    proc.kill();
  };
  return { page, close };
}

const KEYS = { Enter: '\uE007', Escape: '\uE00C', Backspace: '\uE003' };
