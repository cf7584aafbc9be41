// Starts the game in the page. Settings come from the address: ?seed=N, ?country=CC, ?remote-config=URL
// and ?script=TEXT (an automation script, played by the page's driver; its outputs appear in
// window.pairlink.outputs and its progress in window.pairlink.state: "script", "done" or "error").
(function() {
  var page = window.pairlink = {outputs: {}, state: 'loading'};
  var query = new URLSearchParams(window.location.search);
  var args = [];
  ['seed', 'country', 'remote-config'].forEach(function(name) {
    if (query.has(name)) args.push('--' + name, query.get(name));
  });
  var script = query.get('script');
  if (script !== null) args.push('--script', '/session/script');

  var status = document.getElementById('status');
  page.onFirstFrame = function() { status.style.display = 'none'; };
  // Start fetching the fonts at once: the canvas does not ask for them by itself.
  if (document.fonts) {
    document.fonts.load('32px "DejaVu Sans"');
    document.fonts.load('bold 32px "DejaVu Sans"');
  }

  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    preRun: [function() {
      FS.mkdir('/out');
      if (script !== null) {
        FS.mkdir('/session');
        FS.writeFile('/session/script', script);
      }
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
