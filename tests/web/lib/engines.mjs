// The three browser engines the browser tests play in, started the same way for every
// scenario script: Chromium and Firefox ESR through puppeteer-core (DevTools and WebDriver
// BiDi), WebKitGTK through WebKitWebDriver (lib/webdriver.mjs). Each engine that is not on
// the machine is named in one line, with the package that brings it.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { findChromium, launch, watchConsole } from './browser.mjs';
import { PHONE, PHONE_AGENT } from './game.mjs';
import { MINIBROWSER } from './webdriver.mjs';

export const ENGINES = ['chromium', 'firefox', 'webkit'];

function onPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir || '.', name);
    if (executable(candidate)) return candidate;
  }
  return null;
}

function executable(file) {
  try {
    accessSync(file, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// What the engine needs, or the one line that says what is missing.
export function findEngine(name) {
  if (name === 'chromium') {
    const chromium = findChromium();
    return chromium ? { chromium } : { missing: "Chromium is missing: install Debian's chromium (make deps) or set VELMORA_CHROMIUM" };
  }
  if (name === 'firefox') {
    const firefox = process.env.VELMORA_FIREFOX || onPath('firefox-esr') || onPath('firefox');
    return firefox && executable(firefox) ? { firefox } : { missing: "Firefox is missing: install Debian's firefox-esr (make deps) or set VELMORA_FIREFOX" };
  }
  if (name === 'webkit') {
    const driver = onPath('WebKitWebDriver');
    if (!driver) return { missing: "WebKitWebDriver is missing: install Debian's webkit2gtk-driver (make deps)" };
    if (!executable(MINIBROWSER)) return { missing: `MiniBrowser is missing (${MINIBROWSER}): install Debian's libwebkit2gtk-4.1-0 (make deps)` };
    if (!process.env.DISPLAY) return { missing: 'WebKitGTK needs a display: run under xvfb-run (Debian\'s xvfb)' };
    return { driver };
  }
  return { missing: `no engine named ${name}` };
}

// One page of the engine, at a phone's size with touch where the engine can be a phone
// (Chromium, Firefox); WebKitGTK is a desktop window. errors collects every console error.
export async function openEngine(name, found, { label = name, errors, chromiumArgs = [] } = {}) {
  if (name === 'chromium') {
    const { browser, close } = await launch(found.chromium, chromiumArgs);
    const page = await browser.newPage();
    watchConsole(page, label, errors);
    await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
    return { page, browser, close, phone: true };
  }
  if (name === 'firefox') {
    const puppeteer = (await import('puppeteer-core')).default;
    const profile = mkdtempSync(path.join(os.tmpdir(), 'velmora-firefox-'));
    const browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: found.firefox,
      headless: true,
      userDataDir: profile,
      protocolTimeout: 120_000,
      extraPrefsFirefox: { 'dom.w3c_touch_events.enabled': 1 },
    });
    const page = await browser.newPage();
    watchConsole(page, label, errors);
    await page.setViewport(PHONE);
    const close = async () => {
      await browser.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    };
    return { page, browser, close, phone: true };
  }
  const { launchWebKit } = await import('./webdriver.mjs');
  const { page, close } = await launchWebKit(found.driver);
  // The driver shows no console: the page's own list of its errors (window.velmora.errors),
  // read when the test checks, from the page now shown (a reload starts a new list).
  let seen = 0;
  let shownFrom = null;
  page.checkConsole = async () => {
    const [origin, list] = await page.evaluate(() => [performance.timeOrigin, window.velmora ? window.velmora.errors() : []]);
    if (origin !== shownFrom) {
      shownFrom = origin;
      seen = 0;
    }
    for (const e of list.slice(seen)) errors.push(`${label}: console error: ${e}`);
    seen = list.length;
  };
  return { page, close, phone: false };
}
