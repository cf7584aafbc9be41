// Starts the game in the page. Settings come from the address: ?seed=N, ?country=CC, ?remote-config=URL
// (fetched by the page before the game starts, within 3 s; the game's remote configuration stand-in then
// reads what arrived, and a fetch that failed is its failed fetch) and ?script=TEXT (an automation script, played by the page's driver; its outputs appear in
// window.pairlink.outputs and its progress in window.pairlink.state: "script", "done" or "error").
(function() {
  var page = window.pairlink = {outputs: {}, state: 'loading'};
  var query = new URLSearchParams(window.location.search);
  var args = [];
  ['seed', 'country'].forEach(function(name) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  });
  var remote = query.get('remote-config');
  var remoteFile = '/session/remote-config.json';
  if (remote !== null) args.push('--remote-config', remoteFile);
  var script = query.get('script');
  if (script !== null) args.push('--script', '/session/script');

  var status = document.getElementById('status');
  page.onFirstFrame = function() { status.style.display = 'none'; };
  // Start fetching the fonts at once: the canvas does not ask for them by itself.
  if (document.fonts) {
    document.fonts.load('32px "DejaVu Sans"');
    document.fonts.load('bold 32px "DejaVu Sans"');
  }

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

  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    preRun: [function() {
      FS.mkdir('/out');
      FS.mkdir('/session');
      if (script !== null) FS.writeFile('/session/script', script);
      if (remote !== null) fetchRemoteConfig(remote, remoteFile);
    }],
    // When the program and its files are in (page.firstFrameMs follows with the first frame drawn).
    onRuntimeInitialized: function() { page.readyMs = performance.now(); },
    setStatus: function(text) { if (text) status.textContent = text; },
    onAbort: function(what) {
      page.state = 'error';
      page.message = String(what);
      status.style.display = 'flex';
      status.textContent = 'Pairlink stopped: ' + what;
    },
  };
})();
