// A display of a chosen refresh rate, installed in the page before its scripts run: each
// refresh advances the page's clock (performance.now and the frame callback's time) by
// exactly one refresh period, whatever the machine's load, so the game's frames can be
// counted against refreshes of a known length without timing anything for real.
//
// It also notes, in the page, the frame and refresh counts at the end of a touch and at
// the first refresh that shows a named screen, which is how a spin is measured.
export function fakeDisplay(hz, watchedScreen) {
  const period = 1000 / hz;
  const realNow = performance.now.bind(performance);
  let clock = realNow();
  let due = clock;
  let queue = [];
  let lastId = 0;
  let scheduled = false;
  const display = { hz, refreshes: 0, marks: [] };
  window.__velmoraDisplay = display;

  performance.now = () => clock;
  window.requestAnimationFrame = (cb) => {
    queue.push({ id: ++lastId, cb });
    schedule();
    return lastId;
  };
  window.cancelAnimationFrame = (id) => {
    queue = queue.filter((e) => e.id !== id);
  };

  function schedule() {
    if (scheduled) return;
    scheduled = true;
    setTimeout(refresh, Math.max(0, due - realNow()));
  }

  function counts(what) {
    const v = window.velmora;
    return { what, frame: v && v.frame ? v.frame() : -1, refresh: display.refreshes };
  }

  function refresh() {
    scheduled = false;
    due = Math.max(due + period, realNow());
    clock += period;
    ++display.refreshes;
    const run = queue;
    queue = [];
    for (const e of run) e.cb(clock);
    const v = window.velmora;
    if (watchedScreen && v && v.screen && v.screen() === watchedScreen && !display.marks.some((m) => m.what === 'screen')) {
      display.marks.push(counts('screen'));
    }
    if (queue.length) schedule();
  }

  window.addEventListener('touchend', () => display.marks.push(counts('touchend')), { capture: true });
}
