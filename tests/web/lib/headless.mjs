// The headless game playing a script: the reference the browser's pictures are held
// against. It runs as the web page does: the desktop's absent services, no games service
// (so no sign-in button), every throw with its own factor, a network, a fresh data folder.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { decodePng } from './png.mjs';

// `shots` names the pictures the script takes with `screenshot NAME`; each comes back decoded.
export function playHeadless(velmora, { seed, script, shots }) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'velmora-headless-'));
  try {
    const file = path.join(dir, 'play.vscript');
    writeFileSync(file, script.replace(/^screenshot (\S+)$/gm, (_, name) => `screenshot ${path.join(dir, name + '.png')}`));
    const run = spawnSync(velmora, ['--headless', file, '--seed', String(seed), '--platform', 'desktop', '--games-service', 'none', '--throws', 'random', '--data-dir', path.join(dir, 'data')], {
      env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
      encoding: 'utf8',
      maxBuffer: 64 << 20,
    });
    if (run.status !== 0) {
      throw new Error(`headless play failed (status ${run.status}): ${(run.stderr || run.error?.message || '').trim()}`);
    }
    const events = run.stdout.split('\n').filter(Boolean).map((l) => JSON.parse(l));
    const pictures = {};
    for (const name of shots) pictures[name] = decodePng(readFileSync(path.join(dir, name + '.png')));
    return { events, pictures };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
