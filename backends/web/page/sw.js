// The page's offline copy. One cache per build, named by the build's id: installing a build fills its
// cache with the page and every file it loads (from the browser's HTTP cache, where the first visit left
// them), activating it deletes every other build's cache, so a page never mixes two builds. After the
// first frame the page of this build asks for the pictures and its language's spoken lines too ({warm: ID,
// language}); they are fetched a few at a time.
//
// A worker whose build was replaced may still be finishing a fetch after the new one deleted its cache,
// and caches.open makes the cache it does not find: so this worker opens its cache once, only while it
// exists, and uses that one object from then on (once deleted, it holds nothing under its name). Each page
// of this build deletes any other build's cache that was left anyway when it starts. Only a page's own
// build's worker is asked to warm: a message event held open in the old worker keeps the new one waiting.
'use strict';
var BUILD = @PAIRLINK_BUILD@;
var CACHE = 'pairlink-' + BUILD.id;
var PREFIX = 'pairlink-';
var WARM_AT_ONCE = 3;
var NAVIGATION_WAIT_MS = 4000;

var versioned = function(name) { return name + '?v=' + BUILD.id; };
var core = function() {
  return ['index.html'].concat(Object.keys(BUILD.waitFor).map(versioned), BUILD.files.map(function(name) {
    return name === 'boot.js' ? versioned(name) : name;
  }));
};
var pictures = function() {
  return BUILD.pictures.map(function(path) { return versioned('pictures/' + path); });
};
// The spoken lines (LANGUAGE/KEY.mp3) of the page's language, the one the game speaks.
var voices = function(language) {
  var folder = String(language || 'en').toLowerCase() + '/';
  return (BUILD.voices || []).filter(function(path) { return path.toLowerCase().indexOf(folder) === 0; })
                             .map(function(path) { return versioned('voices/' + path); });
};

// This build's cache, or null where it is gone (this build was replaced).
var opened = null;
var ownCache = function() {
  if (!opened) {
    opened = caches.has(CACHE).then(function(found) { return found ? caches.open(CACHE) : null; });
    opened.then(function(cache) { if (!cache) opened = null; }, function() { opened = null; });
  }
  return opened;
};

// Deletes every other build's cache, but not one a newer worker of this registration is installing.
var sweep = function() {
  var keep = [CACHE];
  [self.registration.installing, self.registration.waiting].forEach(function(worker) {
    var id = worker && new URL(worker.scriptURL).searchParams.get('v');
    if (id) keep.push(PREFIX + id);
  });
  return caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) { return name.indexOf(PREFIX) === 0 && keep.indexOf(name) < 0; })
                           .map(function(name) { return caches.delete(name); }));
  });
};

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    opened = Promise.resolve(cache);
    // The page must be this build's: one fetched from a server that moved on would load another's files.
    return fetch('index.html', {cache: 'no-cache'}).then(function(answer) {
      if (!answer.ok) throw new Error('index.html: the server answered ' + answer.status);
      return answer.clone().text().then(function(text) {
        if (text.indexOf(BUILD.id) < 0) throw new Error('index.html is of another build than ' + BUILD.id);
        return cache.put('index.html', answer);
      });
    }).then(function() {
      return cache.addAll(core().filter(function(url) { return url !== 'index.html'; }));
    });
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(sweep().then(function() { return self.clients.claim(); }));
});

// Fetches the pictures and spoken lines not cached yet, a few at a time; a failure leaves that file to a
// later visit.
var warm = function(language) {
  return ownCache().then(function(cache) {
    if (!cache) return;
    var queue = pictures().concat(voices(language));
    var next = function() {
      var url = queue.shift();
      if (url === undefined) return Promise.resolve();
      return cache.match(url).then(function(hit) {
        if (hit) return;
        return fetch(url).then(function(answer) { if (answer.ok) return cache.put(url, answer); });
      }).catch(function() {}).then(next);
    };
    var lanes = [];
    for (var i = 0; i < WARM_AT_ONCE; i++) lanes.push(next());
    return Promise.all(lanes);
  });
};

self.addEventListener('message', function(event) {
  // Only a page of this build: an older worker still running must not fill a cache that is going.
  if (event.data && event.data.warm === BUILD.id) {
    var language = event.data.language;
    event.waitUntil(sweep().then(function() { return warm(language); }));
  }
});

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The network's page first (it may be a newer build); without a network, or with one too slow to
    // answer in a few seconds, this build's.
    var cached = function() {
      return ownCache().then(function(cache) { return cache && cache.match('index.html'); });
    };
    var network = fetch(request);
    var late = new Promise(function(resolve) { setTimeout(resolve, NAVIGATION_WAIT_MS); }).then(cached);
    event.respondWith(Promise.race([network, late.then(function(hit) { return hit || network; })])
      .catch(function(error) {
        return cached().then(function(hit) {
          if (hit) return hit;
          throw error;
        });
      }));
    return;
  }
  event.respondWith(ownCache().then(function(cache) {
    if (!cache) return fetch(request);
    var options = {ignoreVary: true, ignoreSearch: !url.search};
    return cache.match(request, options).then(function(hit) {
      if (hit) return hit;
      return fetch(request).then(function(answer) {
        // Only this build's files join its cache.
        if (answer.ok && url.searchParams.get('v') === BUILD.id) cache.put(request, answer.clone()).catch(function() {});
        return answer;
      });
    });
  }));
});
