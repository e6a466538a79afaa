// The page's service worker. Two jobs:
//  - cross-origin isolation on any host: the game's threads need shared memory, which a browser
//    gives only to a page served with COOP/COEP headers. A plain static host sends none, so every
//    response that passes through here gets them (the page reloads once after the first install so
//    that it is itself served this way);
//  - offline play: the build's files are cached under the build's version; the page itself is asked
//    of the network first (a new build is seen at once) and comes from the cache when offline. A new
//    build's worker fills its own cache and deletes the older ones.
// The build writes the version and the file list in place of the two markers below.
'use strict';
var VERSION = '__TW_VERSION__';
var FILES = __TW_FILES__;
var CACHE = 'tidewhirl-' + VERSION;
var PAGE = 'index.html';

// A hashed name holds the same bytes in every build: a file an older build's cache has is copied
// over rather than fetched again; the others may come from the browser's own cache (the page has
// just downloaded them). The page and its manifest are fetched afresh.
var FRESH = [PAGE, 'manifest.webmanifest'];
self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (f) {
      var fresh = FRESH.indexOf(f) >= 0;
      return (fresh ? Promise.resolve(null) : caches.match(f)).then(function (old) {
        if (old) return cache.put(f, old);
        return fetch(new Request(f, { cache: fresh ? 'no-cache' : 'default' })).then(function (r) {
          if (!r.ok) throw new Error(f + ': ' + r.status);
          return cache.put(f, r);
        });
      });
    }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('tidewhirl-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

function isolated(response) {
  if (!response || response.status === 0 || response.type === 'opaque') return response;
  var headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers: headers });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var scope = new URL(self.registration.scope);
  var rel = url.pathname.indexOf(scope.pathname) === 0 ? url.pathname.slice(scope.pathname.length) : url.pathname;
  var isPage = request.mode === 'navigate' || rel === '' || rel === PAGE;
  if (isPage) {
    // The network first, so that a new build shows at once; the cached page when offline.
    event.respondWith(fetch(request).then(isolated, function () {
      return caches.open(CACHE).then(function (cache) { return cache.match(PAGE); }).then(function (cached) {
        return cached ? isolated(cached) : Response.error();
      });
    }));
    return;
  }
  // Versioned files never change under one name: the cache first. One fetched on demand (the
  // fallback face) is kept too.
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (cached) {
      if (cached) return isolated(cached);
      return fetch(request).then(function (response) {
        if (response.ok && /\.[0-9a-f]{10}\.[a-z0-9]+$/.test(rel)) cache.put(request, response.clone());
        return isolated(response);
      });
    });
  }));
});
