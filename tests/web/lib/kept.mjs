// The game in progress as the browser's storage holds it: the page keeps its data folder in
// IndexedDB (database "/data", one entry per file), and the copy of a keep reaches it some
// time after the keep, when the storage has done it. A test that reloads expecting the kept
// game waits for that copy rather than for a time that a slow engine may not meet.

// Waits until the storage's copy of jogo_salvo.ini is the game whose dump state is given:
// its points and its used keys.
export async function waitKeptInStorage(page, state, timeout = 30_000) {
  const want = [`\ngPontos1=${state.gPontos1}\n`, `\ngListaLetrasUsadas=${state.gListaLetrasUsadas.length}\n`];
  await page.waitForFunction(
    async (want) => {
      const db = await new Promise((resolve, reject) => {
        const open = indexedDB.open('/data');
        open.onsuccess = () => resolve(open.result);
        open.onerror = () => reject(open.error);
      });
      try {
        const entry = await new Promise((resolve, reject) => {
          const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/data/jogo_salvo.ini');
          get.onsuccess = () => resolve(get.result);
          get.onerror = () => reject(get.error);
        });
        if (!entry || !entry.contents) return false;
        const text = new TextDecoder().decode(entry.contents);
        return want.every((w) => text.includes(w));
      } finally {
        db.close();
      }
    },
    { timeout, polling: 100 },
    want,
  ).catch(() => {
    throw new Error(`the browser's storage did not get the kept game with ${want.map((w) => w.trim()).join(' and ')}`);
  });
}
