// Keeps the game for playing offline: every file of this build is fetched into a cache when the
// worker installs (after the first visit), and served from there. The page itself is asked of the
// network first, so a new build is seen as soon as there is one, and from the cache without one.
'use strict';
var kVersion = '%VERSION%';
var kFiles = ['%FILES%'];
var kCache = 'glacis-' + kVersion;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) {
    return cache.addAll(['./'].concat(kFiles));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name !== kCache && name.indexOf('glacis-') === 0; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).then(function (response) {
      if (response.ok) {
        var copy = response.clone();
        caches.open(kCache).then(function (cache) { cache.put('./', copy); });
      }
      return response;
    }).catch(function () {
      return caches.match('./', { cacheName: kCache });
    }));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: kCache }).then(function (cached) {
    return cached || fetch(request);
  }));
});
