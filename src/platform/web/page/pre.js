// The program's side of the page, run inside the program's module before it starts: the
// data folder in the browser's storage, and the canvas under the name SDL looks for.

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // SDL finds its canvas as "#canvas"; the page's canvas is "#screen".
  specialHTMLTargets['#canvas'] = Module['canvas'];
});
// The saves are read from IndexedDB while the program compiles, not after it: run before
// the program's start waits on them, as it waits on the compiling.
Module['preInit'] = Module['preInit'] || [];
Module['preInit'].push(velmoraMountData);

// The data folder lives in memory, where every save completes whole, and is copied to
// IndexedDB after each save. It is filled from IndexedDB before the program starts, so the
// game starts on what the last visit saved. Where IndexedDB cannot be opened (private
// browsing, storage switched off) or does not answer, the game starts on an empty folder and
// its saves say they could not be kept.
function velmoraMountData() {
  var store = Module['velmoraStore'] = {available: false, flushing: false, again: false};
  FS.mkdir('/data');
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) return;
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    return;
  }
  var settled = false;
  var settle = function (available) {
    if (settled) return;
    settled = true;
    store.available = available;
    removeRunDependency('velmora-data');
  };
  addRunDependency('velmora-data');
  // A browser that neither opens nor refuses the database would hold the game forever.
  var patience = setTimeout(function () { settle(false); }, 4000);
  FS.syncfs(true, function (error) {
    clearTimeout(patience);
    settle(!error);
    if (!error) velmoraListenToOtherPages(store);
  });
}

// Copies what changed in the data folder to IndexedDB, one copy at a time: a save made while
// one runs is copied by the next. A copy the browser refuses (the quota) leaves the storage
// unavailable, so no later save claims to be kept.
Module['velmoraFlush'] = function () {
  var store = Module['velmoraStore'];
  if (!store || !store.available) return;
  if (store.flushing) {
    store.again = true;
    return;
  }
  // Asked once, at the first save: the browser may then keep the data under storage pressure.
  if (!store.askedToPersist && navigator.storage && navigator.storage.persist) {
    store.askedToPersist = true;
    navigator.storage.persist().catch(function () {});
  }
  if (store.pulling) {
    store.again = true;
    return;
  }
  store.flushing = true;
  store.again = false;
  // A transaction the browser aborts (the quota) never calls back: a copy of a few kilobytes
  // that has not ended in seconds has failed, and the storage is taken as unavailable.
  var overdue = setTimeout(function () {
    store.flushing = false;
    store.available = false;
  }, 5000);
  FS.syncfs(false, function (error) {
    clearTimeout(overdue);
    store.flushing = false;
    store.available = !error;
    if (error) return;
    if (store.channel) store.channel.postMessage('saved');
    if (store.again) {
      Module['velmoraFlush']();
    } else {
      velmoraPull();
    }
  });
};

// Another page of the game (a second tab, the installed game beside a tab) saved: its files
// are read in, so that this page's next save merges with them instead of writing over them,
// as two copies of the game on one data folder do on a desktop. Never while a save of this
// page waits to be copied out, which the files read in would undo: it waits for that copy.
function velmoraListenToOtherPages(store) {
  if (typeof BroadcastChannel === 'undefined') return;
  store.channel = new BroadcastChannel('velmora-data');
  store.channel.onmessage = function () {
    store.pullWanted = true;
    velmoraPull();
  };
}

function velmoraPull() {
  var store = Module['velmoraStore'];
  if (!store.available || !store.pullWanted || store.pulling) return;
  if (store.flushing || Module['velmoraFlushPending']) return;  // tried again after the copy
  store.pullWanted = false;
  store.pulling = true;
  FS.syncfs(true, function () {
    store.pulling = false;
    if (store.again) {
      Module['velmoraFlush']();
    } else {
      velmoraPull();
    }
  });
}

// The page's text field is drawn in the game's own font, read from the program's files.
Module['velmoraReadFile'] = function (path) {
  return FS.readFile(path);
};

// The text the name field may hold, by the game's own rule (the characters its fonts draw,
// fifteen of them): the page's field keeps what the window's field would.
Module['velmoraFieldText'] = function (typed) {
  var size = lengthBytesUTF8(typed) + 1;
  var given = _malloc(size);
  stringToUTF8(typed, given, size);
  var kept = _velmora_field_text(given);
  _free(given);
  var text = kept ? UTF8ToString(kept) : typed;
  _free(kept);
  return text;
};
