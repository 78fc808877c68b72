// The game's files, kept for playing without a network. Each build has a cache of its own,
// filled whole before this worker takes over, and answers only from it: a page is never
// served a mix of two builds' files. A new build waits until the page starts again
// (page.js asks it to take over before anything else loads).
'use strict';

var VERSION = '@VERSION@';
var CACHE = 'velmora-' + VERSION;
var FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // A file named with the version is this build's wherever it comes from, so the copy
    // the page has just loaded serves (the first visit downloads nothing twice); the others
    // are asked of the server again unless it says they are unchanged.
    return cache.addAll(FILES.map(function (file) {
      return new Request(file, {cache: file.indexOf('?v=') >= 0 ? 'default' : 'no-cache'});
    }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('velmora-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request).then(function (hit) {
      if (hit) return hit;
      // The page under any address of its own (?seed=7) is the page.
      if (request.mode === 'navigate') {
        return cache.match('./').then(function (page) { return page || fetch(request); });
      }
      return fetch(request);
    });
  }));
});
