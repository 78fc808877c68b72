// The page around the game: it starts the program on the canvas, keeps the page still under
// the player's fingers, and gives the game what only a page has: fullscreen, the phone's own
// keyboard in a real text field, the sound's start on a tap, the pause of a hidden tab.
(function () {
  'use strict';

  // Written by the site's build: every file of one build is asked for under this version,
  // so no cache ever mixes the files of two builds.
  var VERSION = '@VERSION@';
  // The sizes of the program's files, as the download's progress counts them.
  var SIZES = @SIZES@;
  var NAME_LIMIT = 15;  // characters, counted as the game counts them: code points

  var canvas = document.getElementById('screen');
  var field = document.getElementById('name-field');
  var rotate = document.getElementById('rotate');
  var params = new URLSearchParams(location.search);

  var args = [];
  var seed = params.get('seed');
  if (seed !== null && /^[0-9]+$/.test(seed)) args.push('--seed', seed);

  var app = 0;  // the program's side, once it has started
  var markReady;
  var ready = new Promise(function (resolve) { markReady = resolve; });

  var Module = window.Module = {
    canvas: canvas,
    arguments: args,
    locateFile: function (path) { return path + '?v=' + VERSION; },
    print: function () {},
    printErr: function (text) { console.warn(text); },
  };

  function text(pointer) { return pointer ? Module.UTF8ToString(pointer) : null; }

  // The page's errors, kept for whoever drives the page without a view of its console
  // (a WebDriver session): every console.error, uncaught exception and refused promise.
  var errors = [];
  var consoleError = console.error;
  console.error = function () {
    errors.push(Array.prototype.map.call(arguments, String).join(' '));
    return consoleError.apply(console, arguments);
  };
  window.addEventListener('error', function (e) { errors.push('uncaught: ' + (e.message || e)); });
  window.addEventListener('unhandledrejection', function (e) { errors.push('unhandled rejection: ' + (e.reason && e.reason.message || e.reason)); });

  // What a test or a curious player can ask the running game.
  window.velmora = {
    errors: function () { return errors.slice(); },
    ready: ready,
    frame: function () { return app ? Module._velmora_frame(app) : 0; },
    refreshes: function () { return app ? Module._velmora_refreshes(app) : 0; },
    screen: function () { return app ? text(Module._velmora_screen(app)) : null; },
    dump: function () { return app ? text(Module._velmora_dump(app)) : null; },
    dialog: function () { return app ? text(Module._velmora_dialog(app)) : null; },
    dialogText: function () { return app ? text(Module._velmora_dialog_text(app)) : null; },
    storage: function () {
      var store = Module.velmoraStore;
      return store && store.usable ? 'persistent' : 'unavailable';
    },
  };

  // Called by the program.
  Module.velmoraAttach = function (pointer) {
    app = pointer;
    // The game's keys (a letter on the board, Escape) come from the canvas.
    canvas.focus({preventScroll: true});
  };
  Module.velmoraFirstMenuFrame = function () {
    performance.mark('velmora-first-menu-frame');
    document.body.classList.add('started');
    markReady();
  };

  // ---- Until the menu is drawn: the title and the download's progress.

  var progressBar = document.querySelector('#loading .track');
  var progressFill = document.querySelector('#loading .fill');
  var received = {wasm: 0, data: 0};  // bytes of the program, share of the data file
  function showProgress() {
    var wasm = SIZES['velmora.wasm'] || 1, data = SIZES['velmora.data'] || 0;
    var share = (Math.min(received.wasm, wasm) + received.data * data) / (wasm + data);
    progressFill.style.transform = 'scaleX(' + share.toFixed(3) + ')';
    progressBar.setAttribute('aria-valuenow', String(Math.round(share * 100)));
  }
  // The data file's download reports itself as "Downloading data... (loaded/total)".
  Module.setStatus = function (status) {
    var m = /\((\d+)\/(\d+)\)/.exec(status || '');
    if (m && +m[2] > 0) {
      received.data = Math.min(1, +m[1] / +m[2]);
      showProgress();
    }
  };
  // The program is compiled as it downloads, as the program's own loader would; its bytes
  // are counted on the way.
  Module.instantiateWasm = function (imports, receive) {
    var url = Module.locateFile('velmora.wasm');
    fetch(url, {credentials: 'same-origin'}).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      var counted = response;
      if (response.body && response.body.getReader) {
        var reader = response.body.getReader();
        counted = new Response(new ReadableStream({
          pull: function (into) {
            return reader.read().then(function (part) {
              if (part.done) return into.close();
              received.wasm += part.value.byteLength;
              showProgress();
              into.enqueue(part.value);
            });
          },
        }), {headers: {'Content-Type': 'application/wasm'}});
      }
      if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(counted, imports);
      return counted.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (result) {
      receive(result.instance, result.module);
    }, function (error) {
      console.error('The game could not be loaded: ' + error);
    });
    return {};
  };
  Module.velmoraEnded = function () {
    app = 0;
    document.body.classList.add('ended');
  };
  // Here and not in the page's markup: a site that forbids inline scripts (its
  // Content-Security-Policy) still starts the game again.
  document.getElementById('again').addEventListener('click', function () {
    location.reload();
  });

  // ---- The phone's keyboard: a real text field over the field the game draws.

  var typed = {open: false, confirmed: false};

  // The game's dialogs are drawn in its own font: the field borrows it from the program's
  // files, so nothing more is downloaded for it.
  var fontLoaded = false;
  function loadFieldFont() {
    if (fontLoaded || typeof FontFace === 'undefined' || !Module.velmoraReadFile) return;
    fontLoaded = true;
    try {
      var bytes = Module.velmoraReadFile('/fonts/DejaVuSans-Bold.ttf');
      var face = new FontFace('VelmoraField', bytes, {weight: 'bold'});
      document.fonts.add(face);
      face.load().catch(function () {});
    } catch (e) {}
  }

  // What the field may hold of a text, by the program's own rule (what its fonts draw, cut
  // to a name's length). Before the program runs no prompt is open; the cut alone then holds.
  function kept(text) {
    if (Module.velmoraFieldText && app) return Module.velmoraFieldText(text);
    return Array.from(text).slice(0, NAME_LIMIT).join('');
  }

  function cutToLimit() {
    var value = field.value;
    var clean = kept(value);
    if (clean === value) return;
    // The caret stays after what was typed before it, less what was left out of that.
    var at = Math.min(kept(value.slice(0, field.selectionStart || 0)).length, clean.length);
    field.value = clean;
    field.setSelectionRange(at, at);
  }

  field.addEventListener('input', function (e) {
    // A word being composed on a phone's keyboard is cut once it is done, not in the middle.
    if (!e.isComposing) cutToLimit();
  });
  field.addEventListener('compositionend', cutToLimit);
  field.addEventListener('keydown', function (e) {
    if (e.isComposing) return;
    if (e.key === 'Enter') {
      e.preventDefault();
      cutToLimit();
      typed.confirmed = true;
    }
  });

  // Rectangles come in the canvas's own pixels; the field is placed in the page's.
  function place(x, y, w, h, fontSize, border, padding) {
    var box = canvas.getBoundingClientRect();
    var k = box.width / (canvas.width || 1);
    var style = field.style;
    style.left = (box.left + x * k) + 'px';
    style.top = (box.top + y * k) + 'px';
    style.width = (w * k) + 'px';
    style.height = (h * k) + 'px';
    style.fontSize = (fontSize * k) + 'px';
    style.borderWidth = Math.max(1, border * k) + 'px';
    style.paddingLeft = style.paddingRight = (padding * k) + 'px';
  }

  Module.velmoraField = {
    open: function (x, y, w, h, fontSize, border, padding, answer) {
      loadFieldFont();
      typed = {open: true, confirmed: false};
      place(x, y, w, h, fontSize, border, padding);
      field.value = answer;
      cutToLimit();
      field.hidden = false;
      field.focus({preventScroll: true});
      field.select();
    },
    place: place,
    text: function () { return field.value; },
    // Once: the player pressed Enter in the field.
    takeConfirmed: function () { var c = typed.confirmed; typed.confirmed = false; return c; },
    close: function () {
      typed.open = false;
      field.blur();
      field.hidden = true;
      canvas.focus({preventScroll: true});
    },
  };

  // ---- The page stays still: no scrolling, zoom, pull-to-refresh or long-press menu.

  function outsideField(e) { return e.target !== field; }
  document.addEventListener('touchmove', function (e) {
    if (outsideField(e)) e.preventDefault();
  }, {passive: false});
  ['gesturestart', 'gesturechange', 'dblclick', 'contextmenu', 'selectstart', 'dragstart']
    .forEach(function (type) {
      document.addEventListener(type, function (e) {
        if (outsideField(e)) e.preventDefault();
      }, {passive: false});
    });

  // ---- A tap: the sound may start, the phone goes fullscreen, the keys go to the game.

  var askedFullscreen = false;
  // Sound may start only from a gesture: the program's audio takes the context started here.
  function startSound() {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx || document.hidden) return;
    var sdl = Module.SDL2 = Module.SDL2 || {};
    try {
      if (!sdl.audioContext) sdl.audioContext = new Ctx();
      keepResuming(sdl.audioContext, 20);
    } catch (err) {}
  }
  // A resume asked while a new context is still opening its sound device can be lost (seen
  // in Firefox): it is asked again for two seconds, until the context runs.
  function keepResuming(context, tries) {
    if (context.state !== 'suspended' || paused()) return;
    context.resume().catch(function () {});
    if (tries > 0) setTimeout(function () { keepResuming(context, tries - 1); }, 100);
  }
  function onGesture(e) {
    startSound();
    if (e.pointerType === 'touch' && !askedFullscreen) {
      askedFullscreen = true;
      var root = document.documentElement;
      if (root.requestFullscreen && !document.fullscreenElement) {
        root.requestFullscreen({navigationUI: 'hide'}).then(function () {
          if (screen.orientation && screen.orientation.lock) {
            return screen.orientation.lock('landscape');
          }
        }).catch(function () {});
      }
    }
    if (e.target === canvas) canvas.focus({preventScroll: true});
    armBack();
  }
  // Engines differ in which event of a tap lets sound start (Firefox takes the press of a
  // mouse, not its release), so every event of a tap tries: the first tap starts it.
  ['pointerdown', 'mousedown', 'touchend', 'click'].forEach(function (type) {
    document.addEventListener(type, startSound, true);
  });
  document.addEventListener('pointerup', onGesture, true);
  document.addEventListener('keydown', onGesture, true);

  // ---- The phone's back gesture: the game's back key, and the page stays.

  // The page keeps one entry of its own in the history above the one it was opened on: back
  // takes the page down to that one (a popstate, no navigation), and the game asks what its
  // back key asks. Browsers skip entries made without a gesture when the player goes back,
  // so the entry is made again at the first tap after each back, and at the first tap of all.
  var backArmed = false;
  function armBack() {
    if (backArmed || !app || !window.history || !history.pushState) return;
    backArmed = true;
    try {
      history.pushState({velmora: 'game'}, '');
    } catch (e) {
      backArmed = false;
    }
  }
  window.addEventListener('popstate', function () {
    if (!backArmed || !app) return;
    backArmed = false;
    Module._velmora_back(app);
    // Made again at once where the browser lets it count; the next tap makes sure of it.
    armBack();
  });

  // ---- Hidden tab, locked phone, a phone held upright: the game pauses, sound and all.

  var portrait = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  function paused() { return document.hidden || portrait.matches; }
  function applyPause() {
    rotate.hidden = !portrait.matches;
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext) {
      if (paused()) {
        sdl.audioContext.suspend().catch(function () {});
      } else if (navigator.userActivation === undefined || navigator.userActivation.hasBeenActive) {
        sdl.audioContext.resume().catch(function () {});
      }
    }
    if (app) Module._velmora_pause(app, paused() ? 1 : 0);
  }
  Module.velmoraPaused = paused;
  document.addEventListener('visibilitychange', applyPause);
  if (portrait.addEventListener) portrait.addEventListener('change', applyPause);
  Module.velmoraApplyPause = applyPause;
  // The game in progress is kept before the page may go: a hidden tab can be discarded and
  // a phone can close the app without another word.
  function keepGame() {
    if (app) Module._velmora_keep(app);
  }
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) keepGame();
  });
  window.addEventListener('pagehide', keepGame);
  document.addEventListener('freeze', keepGame);
  rotate.hidden = !portrait.matches;

  // ---- The icons, and the manifest that names them (what makes the game installable):
  // linked once the game is up, so that on a slow first visit their bytes do not share the
  // line with the program's. A player installs or bookmarks a game that is playing anyway.
  // Until then the page's icon is an empty one, which keeps the browser from asking for a
  // favicon.ico the site does not have.
  function linkIcons() {
    var icon = document.getElementById('icon');
    icon.type = 'image/png';
    icon.setAttribute('sizes', '192x192');
    icon.href = 'icon-192.png';
    [['manifest', 'manifest.webmanifest'], ['apple-touch-icon', 'icon-192.png']].forEach(function (l) {
      var link = document.createElement('link');
      link.rel = l[0];
      link.href = l[1];
      document.head.appendChild(link);
    });
  }
  ready.then(linkIcons);

  // ---- Start: the newest version the page has, whole.

  // The program's files start downloading at once, beside the page's own work, but only for
  // a start that uses them: a start that hands over to a newer build loads none of them.
  var preloaded = false;
  function preload() {
    if (preloaded) return;
    preloaded = true;
    [['velmora.js', 'script'], ['velmora.wasm', 'fetch'], ['velmora.data', 'fetch']].forEach(function (f) {
      var link = document.createElement('link');
      link.rel = 'preload';
      link.href = f[0] + '?v=' + VERSION;
      link.as = f[1];
      if (f[1] === 'fetch') link.crossOrigin = 'anonymous';
      document.head.appendChild(link);
    });
  }

  function start() {
    preload();
    var script = document.createElement('script');
    script.src = 'velmora.js?v=' + VERSION;
    script.async = true;
    document.body.appendChild(script);
  }

  // A version fetched during an earlier visit waits in the service worker: it takes over
  // and the page starts again on it, before any file of this version is loaded.
  function takeOver(worker) {
    worker.addEventListener('statechange', function () {
      if (worker.state === 'activated') location.reload();
    });
    worker.postMessage('take-over');
  }

  // Without a worker in charge no newer build can be waiting: nothing is handed over.
  if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) preload();
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.getRegistration().then(function (registration) {
      if (registration && registration.waiting && registration.active) {
        takeOver(registration.waiting);
        return;
      }
      start();
      // Once the game is up: the worker then keeps the files the page has loaded, instead of
      // downloading them beside the page.
      ready.then(function () {
        navigator.serviceWorker.register('sw.js').catch(function () {});
      });
    }, start);
  } else {
    start();
  }
})();
