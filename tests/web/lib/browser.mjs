// Headless Chromium for the browser test and the web benchmark: found on PATH or given
// by VELMORA_CHROMIUM, started on a fresh profile, and watched for console errors.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export function findChromium() {
  const given = process.env.VELMORA_CHROMIUM;
  if (given) return isExecutable(given) ? given : null;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir || '.', name);
      if (isExecutable(candidate)) return candidate;
    }
  }
  return null;
}

function isExecutable(file) {
  try {
    accessSync(file, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// Nothing the browser does on its own (updates, sync, first-run pages, QUIC probes) may
// reach the network or cost time that the figures would count.
export async function launch(executablePath, extraArgs = []) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'velmora-chromium-'));
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--enable-unsafe-swiftshader',
    ...extraArgs,
  ];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir: profile,
    args,
    protocolTimeout: 120_000,
  });
  const close = async () => {
    await browser.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Every console error, uncaught exception and failed request of a page, with where it
// happened, so that the test can fail on the first and name it.
export function watchConsole(page, label, errors) {
  page.on('console', (msg) => {
    if (msg.type() !== 'error') return;
    const where = msg.location()?.url ? ` (${msg.location().url})` : '';
    errors.push(`${label}: console error: ${msg.text()}${where}`);
  });
  page.on('pageerror', (err) => errors.push(`${label}: uncaught: ${err.message || err}`));
  page.on('requestfailed', (req) => {
    // A reload drops what the old page still had in flight; that is no fault.
    if (req.failure()?.errorText === 'net::ERR_ABORTED') return;
    errors.push(`${label}: request failed: ${req.url()} ${req.failure()?.errorText || ''}`);
  });
}
