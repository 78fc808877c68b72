// The program's side of the page, run inside the program's module before it starts: the
// data folder in the browser's storage, and the canvas under the name SDL looks for.

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // SDL finds its canvas as "#canvas"; the page's canvas is "#screen".
  specialHTMLTargets['#canvas'] = Module['canvas'];
});
// The saves are read from IndexedDB while the program compiles, into plain arrays: the
// program's memory, where its files live, exists only once it has compiled. They are put in
// place just before the program starts, whichever of the two ended first.
Module['preInit'] = Module['preInit'] || [];
Module['preInit'].push(velmoraStartReading);

// ---- The data folder and IndexedDB
//
// The data folder lives in memory, where every save completes whole, and each file of it is
// an entry of IndexedDB, under the names the first builds of the page used, so that what an
// earlier visit saved is found again: the database "/data" at version 21, its store
// "FILE_DATA", each entry keyed by the file's path and holding {timestamp, mode, contents}.
// Every file of the folder is kept, whatever its name: a new data file needs nothing here.
//
// Where IndexedDB cannot be opened (private browsing, storage switched off) or does not
// answer, the game starts on an empty folder and its saves say they could not be kept.

var VELMORA_DATA = '/data';
var VELMORA_DB = '/data';
var VELMORA_DB_VERSION = 21;
var VELMORA_DB_STORE = 'FILE_DATA';
// Held by one page of the game at a time, across every tab and window of the browser.
var VELMORA_LOCK = 'velmora-data';
// A browser that neither answers nor refuses must not hold the game for ever.
var VELMORA_PATIENCE_MS = 5000;
var VELMORA_FILE_TYPE = 0xF000;
var VELMORA_REGULAR_FILE = 0x8000;

var velmoraStore = Module['velmoraStore'] = {
  usable: false,       // IndexedDB opened and was read, the last time it was tried
  known: new Map(),    // file name -> bytes: what IndexedDB held at this page's last look
  queue: Promise.resolve(),
  reported: new Set(), // damage already told on the console, told once
  gone: new Set(),     // program-side storages that ended while a save was held
  flushWanted: false,
  pullWanted: false,
  askedToPersist: false,
  channel: null,
};

function velmoraReport(what, error, asError) {
  var line = 'velmora: ' + what + (error ? ': ' + ((error && error.name ? error.name + ': ' : '') + (error && error.message || String(error))) : '');
  if (asError) {
    console.error(line);
  } else {
    console.warn(line);
  }
}

function velmoraTellOnce(key, line) {
  if (velmoraStore.reported.has(key)) return;
  velmoraStore.reported.add(key);
  console.warn('velmora: ' + line);
}

function velmoraWithin(promise, what) {
  return new Promise(function (resolve, reject) {
    var timer = setTimeout(function () {
      reject(new Error(what + ' did not answer within ' + VELMORA_PATIENCE_MS / 1000 + ' s'));
    }, VELMORA_PATIENCE_MS);
    promise.then(function (value) {
      clearTimeout(timer);
      resolve(value);
    }, function (error) {
      clearTimeout(timer);
      reject(error);
    });
  });
}

function velmoraRequest(request) {
  return new Promise(function (resolve, reject) {
    request.onsuccess = function () { resolve(request.result); };
    request.onerror = function (e) {
      e.preventDefault();
      reject(request.error);
    };
  });
}

function velmoraMakeStore(db, transaction) {
  var files = db.objectStoreNames.contains(VELMORA_DB_STORE)
    ? transaction.objectStore(VELMORA_DB_STORE)
    : db.createObjectStore(VELMORA_DB_STORE);
  if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', {unique: false});
}

function velmoraOpenAt(version) {
  return new Promise(function (resolve, reject) {
    var request = version ? indexedDB.open(VELMORA_DB, version) : indexedDB.open(VELMORA_DB);
    request.onupgradeneeded = function () { velmoraMakeStore(request.result, request.transaction); };
    request.onsuccess = function () {
      var db = request.result;
      // Another page moving the database on to a new version is not kept waiting.
      db.onversionchange = function () { db.close(); };
      resolve(db);
    };
    request.onerror = function (e) {
      e.preventDefault();
      reject(request.error || new Error('IndexedDB did not open'));
    };
  });
}

// A database left at a newer version (by a later build, or by hand) is used as it is, when
// it still has the store; without it, the store is added at the next version.
function velmoraOpenNewer() {
  return velmoraOpenAt(0).then(function (db) {
    velmoraTellOnce('version', 'the saved files are kept at version ' + db.version + ' of the storage, newer than ' +
      VELMORA_DB_VERSION + '; they are read entry by entry');
    if (db.objectStoreNames.contains(VELMORA_DB_STORE)) return db;
    var next = db.version + 1;
    db.close();
    return velmoraOpenAt(next);
  });
}

function velmoraOpen() {
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    return Promise.reject(new Error('this browser keeps no IndexedDB for the page'));
  }
  var opened = velmoraOpenAt(VELMORA_DB_VERSION).catch(function (error) {
    if (error && error.name === 'VersionError') return velmoraOpenNewer();
    throw error;
  });
  return velmoraWithin(opened, 'IndexedDB').catch(function (error) {
    velmoraStore.usable = false;
    throw error;
  });
}

// Why an entry is not a data file, or null when it is one.
function velmoraEntryProblem(key, value) {
  var prefix = VELMORA_DATA + '/';
  if (typeof key !== 'string') return 'its key is not a path';
  if (key.indexOf(prefix) !== 0) return 'it lies outside ' + VELMORA_DATA;
  var name = key.slice(prefix.length);
  if (!name || name === '.' || name === '..' || name.indexOf('/') >= 0) return 'it is not a file of the data folder itself';
  if (!value || typeof value !== 'object') return 'it holds nothing';
  if (!(value.timestamp instanceof Date) || isNaN(value.timestamp.getTime())) return 'its time is not a date';
  if (typeof value.mode !== 'number' || (value.mode & VELMORA_FILE_TYPE) !== VELMORA_REGULAR_FILE) return 'it is not marked as a file';
  var contents = value.contents;
  if (!(contents instanceof Uint8Array) && !(contents instanceof ArrayBuffer)) return 'it has no contents';
  return null;
}

// Every data file IndexedDB holds: name -> {bytes, mode}. Each entry is read on its own, so
// one that is damaged, or that cannot even be read, is skipped (and told once) while the
// rest are read.
function velmoraReadStore(db) {
  return new Promise(function (resolve, reject) {
    var files = new Map();
    var transaction = db.transaction([VELMORA_DB_STORE], 'readonly');
    var store = transaction.objectStore(VELMORA_DB_STORE);
    var skip = function (key, problem) {
      velmoraTellOnce('entry:' + String(key) + ':' + problem,
        'skipped a damaged entry of the saved files, ' + JSON.stringify(String(key)) + ': ' + problem);
    };
    velmoraRequest(store.getAllKeys()).then(function (keys) {
      keys.forEach(function (key) {
        var request = store.get(key);
        request.onsuccess = function () {
          var problem = velmoraEntryProblem(key, request.result);
          if (problem) return skip(key, problem);
          var contents = request.result.contents;
          files.set(key.slice(VELMORA_DATA.length + 1), {
            bytes: contents instanceof Uint8Array ? contents : new Uint8Array(contents),
            mode: request.result.mode,
          });
        };
        request.onerror = function (e) {
          e.preventDefault();
          skip(key, 'it cannot be read (' + (request.error && request.error.name) + ')');
        };
      });
    }, function () {});
    transaction.oncomplete = function () { resolve(files); };
    transaction.onabort = function () { reject(transaction.error || new Error('reading the saved files was aborted')); };
  });
}

function velmoraSame(a, b) {
  if (a.length !== b.length) return false;
  for (var i = 0; i < a.length; ++i) {
    if (a[i] !== b[i]) return false;
  }
  return true;
}

// The files of the data folder as the program left them: name -> {bytes, mode}.
function velmoraLocalFiles() {
  var files = new Map();
  FS.readdir(VELMORA_DATA).forEach(function (name) {
    if (name === '.' || name === '..') return;
    var path = VELMORA_DATA + '/' + name;
    var stat = FS.lstat(path);
    if (FS.isFile(stat.mode)) files.set(name, {bytes: FS.readFile(path), mode: stat.mode});
  });
  return files;
}

// A data file is always a file: whatever stands in its place goes first.
function velmoraPlace(name, file) {
  var path = VELMORA_DATA + '/' + name;
  try {
    var stat = FS.lstat(path);
    if (FS.isDir(stat.mode)) {
      FS.rmdir(path);
    } else if (!FS.isFile(stat.mode)) {
      FS.unlink(path);
    }
  } catch (e) {
    // nothing there
  }
  FS.writeFile(path, file.bytes);
  // Always the player's own to read and write, whatever the entry said.
  FS.chmod(path, (file.mode & 0x1FF) | 0x180);
}

function velmoraRemove(name) {
  try {
    FS.unlink(VELMORA_DATA + '/' + name);
  } catch (e) {
    // already gone
  }
}

// Makes the data folder what `files` holds.
function velmoraPutBack(files) {
  velmoraLocalFiles().forEach(function (file, name) {
    if (!files.has(name)) velmoraRemove(name);
  });
  files.forEach(function (file, name) { velmoraPlace(name, file); });
}

// Copies to IndexedDB what this page changed since its last look, in one transaction, which
// the browser keeps whole or not at all; true when there was something to copy. Rejected
// when the browser refuses it (the quota, the site's data cleared meanwhile).
function velmoraPush(db) {
  var store = velmoraStore;
  var local = velmoraLocalFiles();
  var puts = [];
  var deletes = [];
  local.forEach(function (file, name) {
    var before = store.known.get(name);
    if (!before || !velmoraSame(before, file.bytes)) puts.push([name, file]);
  });
  store.known.forEach(function (bytes, name) {
    if (!local.has(name)) deletes.push(name);
  });
  if (!puts.length && !deletes.length) return Promise.resolve(false);
  var copied = new Promise(function (resolve, reject) {
    var transaction;
    try {
      // Strict: the save is told kept only once the browser has it on its disk.
      transaction = db.transaction([VELMORA_DB_STORE], 'readwrite', {durability: 'strict'});
      var files = transaction.objectStore(VELMORA_DB_STORE);
      puts.forEach(function (put) {
        files.put({timestamp: new Date(), mode: put[1].mode, contents: put[1].bytes}, VELMORA_DATA + '/' + put[0]);
      });
      deletes.forEach(function (name) { files.delete(VELMORA_DATA + '/' + name); });
    } catch (e) {
      try {
        if (transaction) transaction.abort();
      } catch (ignored) {
        // already ended
      }
      reject(e);
      return;
    }
    transaction.oncomplete = function () {
      puts.forEach(function (put) { store.known.set(put[0], put[1].bytes); });
      deletes.forEach(function (name) { store.known.delete(name); });
      resolve(true);
    };
    transaction.onabort = function () { reject(transaction.error || new Error('the copy was aborted')); };
  });
  return velmoraWithin(copied, 'the copy to IndexedDB');
}

// Reads in what the other pages of the game saved: the folder becomes what IndexedDB holds,
// but for what this page changed and has not copied yet. A file IndexedDB held and holds no
// more was removed by another page, or with the site's data.
function velmoraPull(db) {
  return velmoraWithin(velmoraReadStore(db), 'reading IndexedDB').then(function (remote) {
    var store = velmoraStore;
    var local = velmoraLocalFiles();
    remote.forEach(function (file, name) {
      var here = local.get(name);
      if (!here || !velmoraSame(here.bytes, file.bytes)) velmoraPlace(name, file);
    });
    local.forEach(function (file, name) {
      if (!remote.has(name) && store.known.has(name)) velmoraRemove(name);
    });
    store.known = new Map();
    remote.forEach(function (file, name) { store.known.set(name, file.bytes); });
    store.usable = true;
  });
}

// One page of the game at a time, across tabs and windows (the Web Locks API; where the
// browser lacks it, as outside a secure context, one at a time within the page).
function velmoraLocked(task) {
  var store = velmoraStore;
  var run = function () {
    if (!navigator.locks || !navigator.locks.request) return task();
    var abort = typeof AbortController === 'undefined' ? null : new AbortController();
    var timer = abort && setTimeout(function () { abort.abort(); }, VELMORA_PATIENCE_MS);
    return navigator.locks.request(VELMORA_LOCK, abort ? {signal: abort.signal} : {}, function () {
      clearTimeout(timer);
      return task();
    });
  };
  var next = store.queue.then(run, run);
  store.queue = next.catch(function () {});
  return next;
}

function velmoraWithDb(use) {
  return velmoraOpen().then(function (db) {
    var close = function () { db.close(); };
    return use(db).then(function (value) {
      close();
      return value;
    }, function (error) {
      close();
      throw error;
    });
  });
}

function velmoraTellOthers() {
  if (velmoraStore.channel) velmoraStore.channel.postMessage('saved');
}

// ---- The start

function velmoraStartReading() {
  var store = velmoraStore;
  var arrived = null;
  var settled = false;
  FS.mkdir(VELMORA_DATA);
  addRunDependency('velmora-data');
  var settle = function (files, error) {
    if (settled) return;
    settled = true;
    arrived = files;
    store.usable = !!files;
    if (error) velmoraReport('the saved files could not be read; this visit saves nothing', error, true);
    if (typeof performance !== 'undefined' && performance.mark) performance.mark('velmora-data-read');
    removeRunDependency('velmora-data');
  };
  // Run once the program's memory exists, and before its main.
  Module['preRun'].push(function () {
    if (!arrived) return;
    arrived.forEach(function (file, name) {
      try {
        velmoraPlace(name, file);
        store.known.set(name, file.bytes);
      } catch (e) {
        velmoraReport('the saved file ' + name + ' could not be put in place', e, true);
      }
    });
    arrived = null;
  });
  velmoraWithDb(function (db) {
    return velmoraWithin(velmoraReadStore(db), 'reading IndexedDB');
  }).then(function (files) {
    settle(files, null);
    velmoraListenToOtherPages();
  }, function (error) {
    settle(null, error);
  });
}

// ---- Saves

// A save the game waits for (PageStorage.cpp): under the lock, the other pages'
// saves are read in, the save runs, and its files are copied out; the game is told only then.
// A copy that fails puts the folder back and runs the save again against a storage that
// refuses, so the game tells the player, as on a full disk.
Module['velmoraHold'] = function (owner) {
  var store = velmoraStore;
  var before = null;
  if (!store.askedToPersist && navigator.storage && navigator.storage.persist) {
    // Asked once: the browser may then keep the data under storage pressure.
    store.askedToPersist = true;
    navigator.storage.persist().catch(function () {});
  }
  velmoraLocked(function () {
    return velmoraWithDb(function (db) {
      return velmoraPush(db).then(function () {
        return velmoraPull(db);
      }).then(function () {
        before = velmoraLocalFiles();
        velmoraRunHeld(owner, false);
        return velmoraPush(db);
      }).then(function (copied) {
        if (copied) velmoraTellOthers();
      });
    });
  }).catch(function (error) {
    velmoraReport('a save could not be kept in the browser\'s storage', error);
    if (before) velmoraPutBack(before);
    velmoraRunHeld(owner, true);
  }).then(function () {
    velmoraEndHold(owner);
  }, function (error) {
    velmoraReport('a save failed in the program', error, true);
    velmoraEndHold(owner);
  });
};

Module['velmoraForget'] = function (owner) {
  velmoraStore.gone.add(owner);
};

function velmoraRunHeld(owner, refusing) {
  if (velmoraStore.gone.has(owner)) return;
  Module['_velmora_storage_run'](owner, refusing ? 1 : 0);
}

function velmoraEndHold(owner) {
  if (velmoraStore.gone.delete(owner)) return;
  Module['_velmora_storage_done'](owner);
}

// A save the game does not wait for: copied out after the frame (a second save in the same
// frame rides on the same copy). One the browser refuses is told on the console and tried
// again with the next save.
Module['velmoraFlushSoon'] = function () {
  var store = velmoraStore;
  if (store.flushWanted) return;
  store.flushWanted = true;
  setTimeout(Module['velmoraFlush'], 0);
};

// The same at once: the page is being hidden or left, and may not see another frame.
Module['velmoraFlush'] = function () {
  var store = velmoraStore;
  // Where the storage could not be opened, the program's saves were refused: nothing to copy.
  if (!store.usable) return;
  store.flushWanted = true;
  velmoraLocked(function () {
    if (!store.flushWanted) return Promise.resolve();
    store.flushWanted = false;
    return velmoraWithDb(velmoraPush).then(function (copied) {
      if (copied) velmoraTellOthers();
    });
  }).catch(function (error) {
    velmoraReport('a save could not be copied to the browser\'s storage; it is tried again with the next save', error);
  });
};

// Another page of the game (a second tab, the installed game beside a tab) saved: its files
// are read in, so that this page shows them (a score saved there is on this scoreboard).
function velmoraListenToOtherPages() {
  var store = velmoraStore;
  if (typeof BroadcastChannel === 'undefined') return;
  store.channel = new BroadcastChannel('velmora-data');
  store.channel.onmessage = function () {
    if (store.pullWanted) return;
    store.pullWanted = true;
    velmoraLocked(function () {
      store.pullWanted = false;
      return velmoraWithDb(function (db) {
        return velmoraPush(db).then(function () { return velmoraPull(db); });
      });
    }).catch(function (error) {
      velmoraReport('the other pages\' saves could not be read in', error);
    });
  };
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
