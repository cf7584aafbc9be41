// Starts the game in the page. Settings come from the address: ?seed=N, ?country=CC, ?ad-settings=URL
// (the ads and analytics settings asset, fetched in place of the packed one), ?remote-config=URL
// (fetched by the page before the game starts, within 3 s; the game's remote configuration stand-in then
// reads what arrived, and a fetch that failed is its failed fetch) and ?script=TEXT (an automation script, played by the page's driver; its outputs appear in
// window.pairlink.outputs and its progress in window.pairlink.state: "script", "done" or "error"), and
// ?verbose (every log line in the browser's console; warnings and errors only without it). After Quit in
// the hall window.pairlink.state reads "left" and the page offers to start the game again.
//
// The loader fetches the program, its packed files and the fonts at once, shows one progress bar over
// all of them (the bytes each holds are in the build's description), compiles the program while it
// arrives and starts the game when everything is in. The pictures of a new player's first screens come
// in the packed files; the game fetches every other one as a screen first draws it, and after the first
// frame the service worker fetches the rest into the offline cache.
(function() {
  var page = window.pairlink = {outputs: {}, state: 'loading'};
  var build = JSON.parse(document.getElementById('build').textContent);
  page.build = build.id;
  var versioned = function(name) { return name + '?v=' + build.id; };
  var query = new URLSearchParams(window.location.search);
  var args = [];
  ['seed', 'country', 'language'].forEach(function(name) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  });
  var remote = query.get('remote-config');
  var remoteFile = '/session/remote-config.json';
  if (remote !== null) args.push('--remote-config', remoteFile);
  var settings = query.get('ad-settings');
  var script = query.get('script');
  if (script !== null) args.push('--script', '/session/script');
  var verbose = query.has('verbose');
  if (verbose) args.push('--verbose');

  // The loading screen: one bar over every byte the page waits for, then a short last stretch while
  // the program starts and draws its first frame.
  var screen = document.getElementById('loading');
  var bar = document.getElementById('loading-bar');
  var label = document.getElementById('loading-text');
  var expected = 0, received = {}, startShare = 0.1;
  Object.keys(build.waitFor).forEach(function(name) { expected += build.waitFor[name]; });
  var showProgress = function(fraction, text) {
    var percent = Math.round(Math.min(Math.max(fraction, 0), 1) * 100);
    bar.style.width = percent + '%';
    screen.setAttribute('aria-valuenow', String(percent));
    if (text !== undefined) label.textContent = text;
  };
  var arrived = function(name, bytes) {
    received[name] = Math.min((received[name] || 0) + bytes, build.waitFor[name]);
    var total = 0;
    for (var key in received) total += received[key];
    showProgress((1 - startShare) * total / Math.max(expected, 1));
  };
  var failed = false;
  var fail = function(text) {
    failed = true;
    page.state = 'error';
    page.message = text;
    screen.classList.add('failed');
    screen.classList.remove('done');
    label.textContent = text;
  };

  // The end of a run, by Quit or by a fault: a page of our own that starts the game again.
  var ended = document.getElementById('ended');
  var showEnded = function(title, message) {
    document.getElementById('ended-title').textContent = title;
    document.getElementById('ended-message').textContent = message;
    screen.style.display = 'none';
    document.getElementById('canvas').style.display = 'none';
    ended.style.display = 'flex';
  };
  document.getElementById('again').addEventListener('click', function() {
    // The same address without a script: a new run goes on from the saved progress.
    query.delete('script');
    var search = query.toString();
    window.location.replace(window.location.pathname + (search ? '?' + search : ''));
  });
  page.onLeft = function(saved, texts) {
    // The game hands its goodbye in the player's language; these are its English words.
    if (texts && texts.again) document.getElementById('again').textContent = texts.again;
    showEnded(texts && texts.title ? texts.title : 'See you soon',
              texts && texts.message ? texts.message
                                     : saved ? 'Your progress is saved.' : 'Progress could not be saved in this browser.');
  };

  // Fetches a file of the build, counting its bytes as they come; resolves to a Response over them.
  var fetchCounted = function(name) {
    return fetch(versioned(name), {credentials: 'same-origin'}).then(function(answer) {
      if (!answer.ok) throw new Error(name + ': the server answered ' + answer.status);
      if (!answer.body || !window.ReadableStream) {
        return answer.arrayBuffer().then(function(bytes) {
          arrived(name, bytes.byteLength);
          return new Response(bytes, {headers: answer.headers});
        });
      }
      var reader = answer.body.getReader();
      var counted = new ReadableStream({
        pull: function(controller) {
          return reader.read().then(function(step) {
            if (step.done) return controller.close();
            arrived(name, step.value.byteLength);
            controller.enqueue(step.value);
          });
        },
        cancel: function(why) { return reader.cancel(why); },
      });
      return new Response(counted, {headers: answer.headers});
    }, function(error) {
      throw new Error(name + ' could not be fetched (' + error.message + ')');
    });
  };

  var wasm = fetchCounted('pairlink.wasm').then(function(answer) {
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(answer);
    return answer.arrayBuffer().then(function(bytes) { return WebAssembly.compile(bytes); });
  });
  var data = fetchCounted('pairlink.data').then(function(answer) { return answer.arrayBuffer(); });
  var program = fetchCounted('pairlink.js').then(function(answer) { return answer.text(); });
  // Canvas text is drawn with whatever font is there when it is drawn: the fonts must be in first.
  var fonts = Object.keys(build.waitFor).filter(function(name) { return /^fonts\//.test(name); });
  var fontsIn = Promise.all(fonts.map(function(name) {
    return fetchCounted(name).then(function(answer) { return answer.arrayBuffer(); }).then(function(bytes) {
      if (!window.FontFace || !document.fonts) return;
      var face = new FontFace('DejaVu Sans', bytes, {weight: /Bold/.test(name) ? 'bold' : 'normal'});
      return face.load().then(function(loaded) { document.fonts.add(loaded); });
    });
  }));

  // The pictures the page serves on its own, by their path in the game's file system (the packed files'
  // root, /pairlink, as the build packs them).
  var pictureUrls = new Map();
  build.pictures.forEach(function(path) { pictureUrls.set('/pairlink/' + path, versioned('pictures/' + path)); });
  page.pictureUrl = function(path) { return pictureUrls.get(path) || null; };
  // A spoken line, by the file the game asks for (an empty stand-in in its file system): the page serves
  // it as an MP3 of its own, fetched when first spoken.
  page.voiceUrl = function(path) {
    var line = /^\/pairlink\/sounds\/Voice\/([A-Za-z-]+)\/([A-Za-z0-9_.-]+)\.wav$/.exec(path);
    return line ? versioned('voices/' + line[1] + '/' + line[2] + '.mp3') : null;
  };

  var firstFrame = function() {
    showProgress(1);
    screen.classList.add('done');
    setTimeout(function() { screen.style.display = 'none'; }, 300);
    // Only now: the worker's downloads must not compete with the first frame's.
    if ('serviceWorker' in navigator) {
      // The worker's address names the build: a page of a new build installs its own worker at once
      // (the browser's own check for a changed worker may come much later), which replaces the old copy.
      // The pictures are fetched by this build's worker: until it takes over, an older build's may still
      // control the page, and must not be kept busy filling a cache that is going.
      var warm = function(worker) {
        if (!worker || new URL(worker.scriptURL).searchParams.get('v') !== build.id) return false;
        // The spoken lines of the page's language only: a player hears one.
        worker.postMessage({warm: build.id, language: document.documentElement.lang || 'en'});
        return true;
      };
      navigator.serviceWorker.register(versioned('sw.js')).then(function() {
        return navigator.serviceWorker.ready;
      }).then(function(registration) {
        if (warm(registration.active)) return;
        var taken = function() {
          if (warm(navigator.serviceWorker.controller))
            navigator.serviceWorker.removeEventListener('controllerchange', taken);
        };
        navigator.serviceWorker.addEventListener('controllerchange', taken);
      }).catch(function(error) {
        console.warn('no offline play: the service worker could not be registered (' + error + ')');
      });
    }
  };
  page.onFirstFrame = function() {
    if (!failed) firstFrame();
  };

  // The remote configuration document, fetched while the game waits to start; bounded in time and size.
  var fetchRemoteConfig = function(url, file) {
    addRunDependency('remote-config');
    var controller = window.AbortController ? new AbortController() : null;
    var timer = setTimeout(function() { if (controller) controller.abort(); }, 3000);
    fetch(url, {cache: 'no-store', signal: controller ? controller.signal : undefined})
      .then(function(answer) {
        if (!answer.ok) throw new Error('status ' + answer.status);
        return answer.text();
      })
      .then(function(text) {
        if (text.length > 256 * 1024) throw new Error('a document of ' + text.length + ' characters');
        FS.writeFile(file, text);
      })
      .catch(function(error) {
        console.warn('remote configuration ' + url + ' could not be fetched: ' + error);
      })
      .finally(function() {
        clearTimeout(timer);
        removeRunDependency('remote-config');
      });
  };

  // ?ad-settings=URL: a settings asset of ads and analytics in place of the packed one (for tests): it
  // is written over the packed file once the packed files are in, before the game starts.
  var replaceAdSettings = function(url) {
    var packed = '/pairlink/assets/settings/ThirdPartAsset.json';
    addRunDependency('ad-settings');
    fetch(url, {cache: 'no-store'})
      .then(function(answer) {
        if (!answer.ok) throw new Error('status ' + answer.status);
        return answer.text();
      })
      .then(function(text) {
        var write = function() {
          if (!FS.analyzePath(packed).exists) return setTimeout(write, 20);
          FS.writeFile(packed, text);
          removeRunDependency('ad-settings');
        };
        write();
      })
      .catch(function(error) {
        console.warn('ad settings ' + url + ' could not be fetched: ' + error);
        removeRunDependency('ad-settings');
      });
  };

  Promise.all([data, program, fontsIn, wasm]).then(function(parts) {
    var packed = parts[0];
    showProgress(1 - startShare, 'Starting…');
    window.Module = {
      arguments: args,
      canvas: document.getElementById('canvas'),
      // The packed files and the program were fetched above; the program's own loaders take them.
      getPreloadedPackage: function() { return packed; },
      locateFile: function(name) { return versioned(name); },
      instantiateWasm: function(imports, receive) {
        wasm.then(function(module) {
          return WebAssembly.instantiate(module, imports).then(function(instance) { receive(instance, module); });
        }).catch(function(error) { fail('Pairlink could not start: ' + error.message); });
        return {};
      },
      preRun: [function() {
        FS.mkdir('/out');
        FS.mkdir('/session');
        // An empty file in each served picture's place: the game checks that its pictures exist.
        pictureUrls.forEach(function(url, path) {
          FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
          FS.writeFile(path, '');
        });
        if (script !== null) FS.writeFile('/session/script', script);
        if (remote !== null) fetchRemoteConfig(remote, remoteFile);
        if (settings !== null) replaceAdSettings(settings);
      }],
      // When the program and its files are in (page.firstFrameMs follows with the first frame drawn).
      onRuntimeInitialized: function() {
        page.readyMs = performance.now();
        showProgress(1 - startShare / 2);
      },
      // The program's own download notes are not shown: the bar above covers them.
      setStatus: function() {},
      // The game's log: warnings and errors as such, information only when asked for.
      print: function(line) { if (verbose) console.log(line); },
      printErr: function(line) {
        if (/^\[error\]/.test(line)) console.error(line);
        else console.warn(line);
      },
      onAbort: function(what) {
        failed = true;
        page.state = 'error';
        page.message = String(what);
        showEnded('Pairlink stopped', String(what));
      },
    };
    var tag = document.createElement('script');
    tag.src = URL.createObjectURL(new Blob([parts[1]], {type: 'text/javascript'}));
    tag.onload = function() { URL.revokeObjectURL(tag.src); };
    document.body.appendChild(tag);
  }).catch(function(error) {
    fail('Pairlink could not load: ' + error.message + '. Check the connection and reload.');
  });
})();
