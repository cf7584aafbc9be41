// The browser half of the web backend: drawing on the page's canvas, the primary pointer, the back
// action, sound through WebAudio, the preferences in localStorage and the page's view of a scripted
// session. The C++ half (backends/web/*.cpp) calls these functions; they never call back into it.
mergeInto(LibraryManager.library, {
  $PL__postset: 'PL.init();',
  $PL__deps: ['$PLPictures', 'emscripten_pause_main_loop', 'emscripten_resume_main_loop', 'emscripten_set_main_loop_timing'],
  $PL: {
    canvas: null,
    ctx: null,
    scratch: null,  // tinted pictures are composed here
    scratchCtx: null,
    pointer: {pressed: false, x: 0, y: 0, id: null, cancelled: false},
    backRequests: 0,
    audio: null,    // {context, master, buffers: path -> AudioBuffer, voices: id -> voice}
    nextVoice: 1,
    // The canvas may not show the last frame as drawn (resized, a picture or font came late): the next
    // frame is drawn whole. Frames are otherwise drawn only where they changed.
    stale: true,
    // While the page rests (pl_rest), its frames come from a timer instead of the display: asking for
    // display frames costs the browser a frame's work each time, even when nothing is drawn.
    restMs: 0,
    // Ends a rest at once: the next frame comes at the next display frame.
    wake: function() {
      if (PL.restMs === 0) return;
      PL.restMs = 0;
      _emscripten_set_main_loop_timing(1 /* EM_TIMING_RAF */, 1);
      // A new loop drops the tick the timer holds and asks for the next display frame.
      _emscripten_pause_main_loop();
      _emscripten_resume_main_loop();
    },
    init: function() {
      var canvas = document.getElementById('canvas');
      PL.canvas = canvas;
      PL.ctx = canvas.getContext('2d');
      PL.scratch = document.createElement('canvas');
      PL.scratchCtx = PL.scratch.getContext('2d');
      var page = window.pairlink = window.pairlink || {};
      page.outputs = page.outputs || {};
      PL.makeAccessLayer();
      // A test's look at the game while the player plays: the next frame hands over /out/live.json.
      page.requestDump = function() {
        delete page.outputs['/out/live.json'];
        PL.dumpRequested = true;
        PL.wake();
      };
      var toPixels = function(event) {
        var box = canvas.getBoundingClientRect();
        return [(event.clientX - box.left) * canvas.width / Math.max(box.width, 1),
                (event.clientY - box.top) * canvas.height / Math.max(box.height, 1)];
      };
      // Only the primary pointer (the first finger, or the mouse) plays; a second finger is ignored.
      canvas.addEventListener('pointerdown', function(event) {
        // A mouse press counts as the user's gesture; a finger's only when it lifts (below).
        if (event.pointerType === 'mouse') PL.unlockAudio();
        if (!event.isPrimary) return;
        var at = toPixels(event);
        // A cancel not yet read by the game is kept: the press it ended is still to be called off.
        PL.pointer = {pressed: true, x: at[0], y: at[1], id: event.pointerId, cancelled: PL.pointer.cancelled};
        if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
        event.preventDefault();
      });
      canvas.addEventListener('pointermove', function(event) {
        if (!event.isPrimary) return;
        var at = toPixels(event);
        PL.pointer.x = at[0];
        PL.pointer.y = at[1];
        event.preventDefault();
      });
      canvas.addEventListener('pointerup', function(event) {
        if (!event.isPrimary) return;
        var at = toPixels(event);
        PL.pointer.pressed = false;
        PL.pointer.x = at[0];
        PL.pointer.y = at[1];
      });
      // The system took the touch (a gesture of its own, a call): the press is called off, not released.
      var cancel = function(event) {
        if (event.pointerType !== undefined && !event.isPrimary) return;
        if (!PL.pointer.pressed) return;
        PL.pointer.pressed = false;
        PL.pointer.cancelled = true;
      };
      canvas.addEventListener('pointercancel', cancel);
      canvas.addEventListener('touchcancel', cancel);
      canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
      // Sound may start from these, the events browsers count as the user's gesture (a touch's
      // pointerdown is not one); they are caught before anything on the page can stop them.
      ['pointerup', 'touchend', 'keydown', 'click'].forEach(function(type) {
        window.addEventListener(type, PL.unlockAudio, true);
      });
      // Browsers suspend sound in the background: it is put to sleep there, and woken when the page is
      // back (where the browser allows it) or at the next touch.
      document.addEventListener('visibilitychange', function() {
        var audio = PL.audio;
        if (!audio) return;
        if (document.hidden) {
          if (audio.context.state === 'running') audio.context.suspend().catch(function() {});
        } else if (PL.userActivated()) {
          PL.unlockAudio();
        }
      });
      var markStale = function() {
        PL.stale = true;
        PL.wake();
      };
      ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchend', 'touchcancel',
       'keydown', 'keyup', 'wheel', 'popstate', 'focus', 'resize'].forEach(function(type) {
        window.addEventListener(type, PL.wake, {capture: true, passive: true});
      });
      if (document.fonts && document.fonts.addEventListener)
        document.fonts.addEventListener('loadingdone', markStale);
      document.addEventListener('visibilitychange', markStale);
      canvas.addEventListener('contextrestored', markStale);
      // The browser's back button is the game's back action: the page keeps one history entry of its
      // own above the one it was opened at, and puts it back after each back (not once the player left).
      if (window.history && window.history.pushState) {
        window.history.pushState({pairlink: true}, '');
        window.addEventListener('popstate', function() {
          if (PL.left) return;
          PL.backRequests++;
          window.history.pushState({pairlink: true}, '');
        });
      }
      // What the page holds outside the program's memory goes with it; a page the browser kept frozen
      // for its back button starts afresh when shown again.
      window.addEventListener('pagehide', function() { PL.release(); });
      window.addEventListener('pageshow', function(event) {
        if (event.persisted) window.location.reload();
      });
    },
    // The screen-reader layer: an element over the canvas for each button and picture the game shows, where
    // it is drawn, and a live region for what the game says. The elements take no touches (the canvas
    // does); a screen reader finds them where they lie, focuses and activates them, and that comes back to
    // the game as requests it reads once a frame.
    access: null,  // {layer, region, elements, focused: [generation, index], activated: ..., moving}
    makeAccessLayer: function() {
      var layer = document.createElement('div');
      layer.id = 'access';
      layer.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;overflow:visible;pointer-events:none;';
      var region = document.createElement('div');
      region.id = 'spoken';
      region.setAttribute('role', 'status');
      region.setAttribute('aria-live', 'polite');
      // Heard, not seen.
      region.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;overflow:hidden;' +
                             'clip-path:inset(50%);white-space:nowrap;pointer-events:none;';
      document.body.appendChild(layer);
      document.body.appendChild(region);
      PL.access = {layer: layer, region: region, elements: [], focused: null, activated: null, moving: false};
    },
    left: false,
    userActivated: function() {
      return !navigator.userActivation || navigator.userActivation.hasBeenActive;
    },
    // Lets go of the canvases' pixels, the decoded pictures and sounds and the sound output.
    release: function() {
      if (PL.released) return;
      PL.released = true;
      // A rest's timer would start a main loop that is gone.
      if (PL.restTimer !== null) {
        clearTimeout(PL.restTimer);
        PL.restTimer = null;
      }
      if (PL.audio) {
        var audio = PL.audio;
        PL.audio = null;
        Object.keys(audio.voices).forEach(function(id) {
          var voice = audio.voices[id];
          if (voice.source) {
            try { voice.source.stop(); } catch (e) {}
            voice.source.disconnect();
          }
        });
        audio.voices = {};
        audio.buffers = {};
        audio.context.close().catch(function() {});
      }
      PLPictures.release();
      if (PL.access) {
        PL.access.layer.remove();
        PL.access.region.remove();
        PL.access = null;
      }
      if (PL.scratch) PL.scratch.width = PL.scratch.height = 0;
      if (PL.canvas) PL.canvas.width = PL.canvas.height = 0;
    },
    backdrop: null,  // {top, bottom, and the gradient made for the letterbox at y, h}
    // What the bars are filled with: black until the game names its backdrop; the gradient is made again
    // only when the letterbox moves.
    backdropFill: function(y, h) {
      var backdrop = PL.backdrop;
      if (!backdrop) return '#000';
      if (!backdrop.fill || backdrop.y !== y || backdrop.h !== h) {
        var fill = PL.ctx.createLinearGradient(0, y, 0, y + h);
        fill.addColorStop(0, backdrop.top);
        fill.addColorStop(1, backdrop.bottom);
        backdrop.fill = fill;
        backdrop.y = y;
        backdrop.h = h;
      }
      return backdrop.fill;
    },
    css: function(r, g, b, a) {
      var c = function(v) { return Math.round(Math.min(Math.max(v, 0), 1) * 255); };
      return 'rgba(' + c(r) + ',' + c(g) + ',' + c(b) + ',' + Math.min(Math.max(a, 0), 1) + ')';
    },
    // Browsers start sound only from a user's gesture, and suspend it again in the background or during
    // a call: every gesture wakes it if it sleeps.
    unlockAudio: function() {
      var audio = PL.audio;
      if (audio && audio.context.state !== 'running' && audio.context.state !== 'closed')
        audio.context.resume().catch(function() {});
    },
    // Calls `visit` with the path of every file below `dir` whose name matches `pattern`.
    walkFiles: function(dir, pattern, visit) {
      var names;
      try { names = FS.readdir(dir); } catch (e) { return; }
      names.forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        if (FS.isDir(FS.stat(path).mode)) return PL.walkFiles(path, pattern, visit);
        if (pattern.test(name)) visit(path);
      });
    },
    decodeSounds: function(folder) {
      var audio = PL.audio;
      var page = window.pairlink || {};
      PL.walkFiles(folder, /\.wav$/i, function(path) {
        if (page.voiceUrl && page.voiceUrl(path)) return;  // a spoken line's stand-in: fetched when said
        var bytes = FS.readFile(path);
        audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length),
          function(buffer) { audio.buffers[path] = buffer; },
          function() { console.warn('sound ' + path + ' cannot be decoded by the browser'); });
      });
    },
    // How long a spoken line may take to arrive before its turn is over.
    lineWaitMs: 4000,
    linesWarned: {},
    // The decoded line, fetched once (again after a failure, at its next turn).
    fetchLine: function(audio, path, url) {
      audio.lines = audio.lines || {};
      if (!audio.lines[path]) {
        audio.lines[path] = fetch(url).then(function(answer) {
          if (!answer.ok) throw new Error('the server answered ' + answer.status);
          return answer.arrayBuffer();
        }).then(function(bytes) {
          return new Promise(function(resolve, reject) { audio.context.decodeAudioData(bytes, resolve, reject); });
        }).then(function(decoded) {
          audio.buffers[path] = decoded;
          return decoded;
        }, function(error) {
          delete audio.lines[path];
          if (!PL.linesWarned[path]) console.warn('spoken line ' + url + ' cannot be had: ' + error);
          PL.linesWarned[path] = true;
          throw error;
        });
      }
      return audio.lines[path];
    },
    startVoice: function(audio, voice, buffer, loop) {
      var gain = audio.context.createGain();
      gain.gain.value = voice.volume;
      gain.connect(audio.master);
      var source = audio.context.createBufferSource();
      source.buffer = buffer;
      source.loop = !!loop;
      source.connect(gain);
      source.start();
      voice.source = source;
      voice.gain = gain;
    },
    roundRectPath: function(ctx, x, y, w, h, radius) {
      var r = Math.max(0, Math.min(radius, w / 2, h / 2));
      ctx.beginPath();
      ctx.moveTo(x + r, y);
      ctx.arcTo(x + w, y, x + w, y + h, r);
      ctx.arcTo(x + w, y + h, x, y + h, r);
      ctx.arcTo(x, y + h, x, y, r);
      ctx.arcTo(x, y, x + w, y, r);
      ctx.closePath();
    },
    // The part of a rect (or its inscribed ellipse) swept clockwise from twelve o'clock by `amount`.
    piePath: function(ctx, x, y, w, h, ellipse, amount, counterClockwise) {
      var cx = x + w / 2, cy = y + h / 2;
      var start = -Math.PI / 2, sweep = 2 * Math.PI * Math.min(Math.max(amount, 0), 1);
      var end = counterClockwise ? start - sweep : start + sweep;
      ctx.beginPath();
      ctx.moveTo(cx, cy);
      if (ellipse) {
        ctx.ellipse(cx, cy, w / 2, h / 2, 0, start, end, counterClockwise);
      } else {
        // A circle around the rect, clipped to it afterwards, sweeps the rect's corners too.
        var reach = Math.sqrt(w * w + h * h);
        ctx.arc(cx, cy, reach, start, end, counterClockwise);
      }
      ctx.closePath();
      if (!ellipse) {
        ctx.save();
        ctx.clip();
        ctx.beginPath();
        ctx.rect(x, y, w, h);
      }
      return !ellipse;
    },
  },

  pl_canvas_fit__deps: ['$PL'],
  pl_canvas_fit: function(sizeOut) {
    var canvas = PL.canvas;
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    var height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) PL.stale = true;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    HEAP32[sizeOut >> 2] = canvas.width;
    HEAP32[(sizeOut >> 2) + 1] = canvas.height;
  },

  pl_device_screen: function(out) {
    var ratio = window.devicePixelRatio || 1;
    var screen = window.screen || {width: 0, height: 0};
    HEAPF32[out >> 2] = Math.round(screen.width * ratio);
    HEAPF32[(out >> 2) + 1] = Math.round(screen.height * ratio);
    HEAPF32[(out >> 2) + 2] = 96 * ratio;
  },

  pl_begin_frame__deps: ['$PL'],
  pl_begin_frame: function(x, y, w, h) {
    var ctx = PL.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    ctx.fillStyle = PL.backdropFill(y, h);
    ctx.fillRect(0, 0, PL.canvas.width, PL.canvas.height);
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  },

  pl_begin_region__deps: ['$PL'],
  pl_begin_region: function(x, y, w, h, rx, ry, rw, rh) {
    var ctx = PL.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    ctx.fillStyle = PL.backdropFill(y, h);
    ctx.fillRect(rx, ry, rw, rh);
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    ctx.beginPath();
    ctx.rect(rx, ry, rw, rh);
    ctx.clip();
  },

  pl_rest__deps: ['$PL', 'emscripten_set_main_loop_timing'],
  pl_rest: function(ms) {
    if (ms <= 0) return PL.wake();
    if (PL.restMs === ms) return;
    PL.restMs = ms;
    _emscripten_set_main_loop_timing(0 /* EM_TIMING_SETTIMEOUT */, ms);
  },

  pl_canvas_stale__deps: ['$PL'],
  pl_canvas_stale: function() {
    var stale = PL.stale;
    PL.stale = false;
    return stale ? 1 : 0;
  },

  pl_set_backdrop__deps: ['$PL'],
  pl_set_backdrop: function(r0, g0, b0, r1, g1, b1) {
    PL.backdrop = {top: PL.css(r0, g0, b0, 1), bottom: PL.css(r1, g1, b1, 1), fill: null, y: 0, h: 0};
  },

  pl_end_frame__deps: ['$PL'],
  pl_end_frame: function() {
    PL.ctx.restore();
    var page = window.pairlink;
    if (page.firstFrameMs === undefined) {
      page.firstFrameMs = performance.now();
      if (page.onFirstFrame) page.onFirstFrame();
    }
  },

  pl_push_clip__deps: ['$PL'],
  pl_push_clip: function(x, y, w, h) {
    var ctx = PL.ctx;
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  },

  pl_pop_clip__deps: ['$PL'],
  pl_pop_clip: function() { PL.ctx.restore(); },

  pl_push_transform__deps: ['$PL'],
  pl_push_transform: function(a, b, c, d, e, f) {
    var ctx = PL.ctx;
    ctx.save();
    ctx.transform(a, b, c, d, e, f);
  },

  pl_pop_transform__deps: ['$PL'],
  pl_pop_transform: function() { PL.ctx.restore(); },

  pl_draw_mesh__deps: ['$PL', '$PLPictures'],
  // Each triangle either filled in its mean colour or, with a picture, the picture's matching part mapped
  // onto it (an affine map from its texture coordinates) at its mean alpha.
  pl_draw_mesh: function(vertexPtr, count, picturePtr) {
    var v = HEAPF32.subarray(vertexPtr >> 2, (vertexPtr >> 2) + count * 8);
    var ctx = PL.ctx;
    var raster = picturePtr ? PLPictures.raster(UTF8ToString(picturePtr), 64, 64) : null;
    for (var t = 0; t + 2 < count; t += 3) {
      var i = t * 8, j = i + 8, k = j + 8;
      var r = (v[i + 4] + v[j + 4] + v[k + 4]) / 3, g = (v[i + 5] + v[j + 5] + v[k + 5]) / 3;
      var b = (v[i + 6] + v[j + 6] + v[k + 6]) / 3, a = (v[i + 7] + v[j + 7] + v[k + 7]) / 3;
      if (a <= 0) continue;
      ctx.save();
      ctx.beginPath();
      ctx.moveTo(v[i], v[i + 1]);
      ctx.lineTo(v[j], v[j + 1]);
      ctx.lineTo(v[k], v[k + 1]);
      ctx.closePath();
      if (!raster) {
        ctx.fillStyle = PL.css(r, g, b, a);
        ctx.fill();
        ctx.restore();
        continue;
      }
      ctx.clip();
      // The map taking the picture's pixels (u, v scaled to its size) to the triangle's corners.
      var w = raster.width, h = raster.height;
      var u0 = v[i + 2] * w, v0 = v[i + 3] * h, u1 = v[j + 2] * w, v1 = v[j + 3] * h;
      var u2 = v[k + 2] * w, v2 = v[k + 3] * h;
      var det = (u1 - u0) * (v2 - v0) - (u2 - u0) * (v1 - v0);
      if (Math.abs(det) > 1e-6) {
        var x0 = v[i], y0 = v[i + 1], dx1 = v[j] - x0, dy1 = v[j + 1] - y0, dx2 = v[k] - x0, dy2 = v[k + 1] - y0;
        var du1 = u1 - u0, dv1 = v1 - v0, du2 = u2 - u0, dv2 = v2 - v0;
        var ma = (dx1 * dv2 - dx2 * dv1) / det, mc = (dx2 * du1 - dx1 * du2) / det;
        var mb = (dy1 * dv2 - dy2 * dv1) / det, md = (dy2 * du1 - dy1 * du2) / det;
        ctx.transform(ma, mb, mc, md, x0 - ma * u0 - mc * v0, y0 - mb * u0 - md * v0);
        ctx.globalAlpha = Math.min(Math.max(a, 0), 1);
        ctx.drawImage(raster, 0, 0);
      }
      ctx.restore();
    }
  },

  pl_fill_rect__deps: ['$PL'],
  pl_fill_rect: function(x, y, w, h, r, g, b, a) {
    var ctx = PL.ctx;
    ctx.fillStyle = PL.css(r, g, b, a);
    ctx.fillRect(x, y, w, h);
  },

  pl_fill_shape__deps: ['$PL'],
  // kind: 0 rounded rect, 1 ellipse.
  pl_fill_shape: function(kind, x, y, w, h, radius, r, g, b, a) {
    var ctx = PL.ctx;
    ctx.fillStyle = PL.css(r, g, b, a);
    if (kind === 1) {
      ctx.beginPath();
      ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
    } else {
      PL.roundRectPath(ctx, x, y, w, h, radius);
    }
    ctx.fill();
  },

  pl_fill_pie__deps: ['$PL'],
  pl_fill_pie: function(ellipse, x, y, w, h, amount, counterClockwise, r, g, b, a) {
    var ctx = PL.ctx;
    ctx.fillStyle = PL.css(r, g, b, a);
    var clipped = PL.piePath(ctx, x, y, w, h, ellipse, amount, counterClockwise);
    ctx.fill();
    if (clipped) ctx.restore();
  },

  pl_draw_picture__deps: ['$PL', '$PLPictures'],
  // Draws the u0..u1 x v0..v1 part of the picture rasterised at fullW x fullH pixels into the pixel rect,
  // tinted (multiplied) by the colour; with `pie` set, only the part swept by `amount` from twelve
  // o'clock is drawn.
  pl_draw_picture: function(pathPtr, fullW, fullH, u0, v0, u1, v1, x, y, w, h, r, g, b, a, pie, amount,
                            counterClockwise) {
    if (w <= 0 || h <= 0) return;
    var raster = PLPictures.raster(UTF8ToString(pathPtr), PLPictures.rasterSize(fullW), PLPictures.rasterSize(fullH));
    if (!raster) return;
    var sx = u0 * raster.width, sy = v0 * raster.height;
    var sw = (u1 - u0) * raster.width, sh = (v1 - v0) * raster.height;
    if (sw <= 0 || sh <= 0) return;
    var source = raster;
    if (r < 0.999 || g < 0.999 || b < 0.999) {
      // Multiply the picture by the tint, keeping its own outline.
      var scratch = PL.scratch, sctx = PL.scratchCtx;
      if (scratch.width < raster.width) scratch.width = raster.width;
      if (scratch.height < raster.height) scratch.height = raster.height;
      sctx.globalCompositeOperation = 'source-over';
      sctx.clearRect(0, 0, scratch.width, scratch.height);
      sctx.drawImage(raster, 0, 0);
      sctx.globalCompositeOperation = 'multiply';
      sctx.fillStyle = PL.css(r, g, b, 1);
      sctx.fillRect(0, 0, raster.width, raster.height);
      sctx.globalCompositeOperation = 'destination-in';
      sctx.drawImage(raster, 0, 0);
      sctx.globalCompositeOperation = 'source-over';
      source = scratch;
    }
    var ctx = PL.ctx;
    ctx.save();
    if (pie) {
      PL.piePath(ctx, x, y, w, h, false, amount, counterClockwise);
      ctx.clip();
    }
    ctx.globalAlpha = Math.min(Math.max(a, 0), 1);
    ctx.drawImage(source, sx, sy, sw, sh, x, y, w, h);
    ctx.restore();
    if (pie) ctx.restore();
  },

  pl_measure_text__deps: ['$PL'],
  pl_measure_text: function(textPtr, length, bold) {
    var ctx = PL.ctx;
    ctx.font = (bold ? 'bold ' : '') + '100px "DejaVu Sans", "Noto Sans", sans-serif';
    return ctx.measureText(UTF8ToString(textPtr, length)).width / 100;
  },

  pl_draw_text__deps: ['$PL'],
  // align: 0 left, 1 centre, 2 right; valign: 0 top, 1 middle, 2 bottom. The text comes broken into
  // lines by the game's layout (as the desktop draws it); nothing is wrapped here.
  pl_draw_text: function(textPtr, length, x, y, w, h, pixelSize, bold, align, valign, r, g, b, a) {
    var text = UTF8ToString(textPtr, length);
    if (!text || pixelSize <= 0) return;
    var ctx = PL.ctx;
    ctx.font = (bold ? 'bold ' : '') + pixelSize + 'px "DejaVu Sans", "Noto Sans", sans-serif';
    ctx.textBaseline = 'top';
    var lines = text.split('\n');
    var lineHeight = Math.round(pixelSize * 1.17);
    var blockHeight = lineHeight * lines.length;
    var top = y;
    if (valign === 1) top = y + (h - blockHeight) / 2;
    if (valign === 2) top = y + h - blockHeight;
    ctx.fillStyle = PL.css(r, g, b, a);
    ctx.textAlign = align === 0 ? 'left' : (align === 2 ? 'right' : 'center');
    var anchor = align === 0 ? x : (align === 2 ? x + w : x + w / 2);
    lines.forEach(function(line, i) {
      ctx.fillText(line, Math.round(anchor), Math.round(top + i * lineHeight));
    });
  },

  pl_draw_line__deps: ['$PL'],
  // A segment whose width and colour go from the first end to the second.
  pl_draw_line: function(x0, y0, x1, y1, w0, w1, r0, g0, b0, a0, r1, g1, b1, a1, roundCaps) {
    var dx = x1 - x0, dy = y1 - y0, length = Math.sqrt(dx * dx + dy * dy);
    if (length <= 0) return;
    var nx = -dy / length, ny = dx / length;
    var ctx = PL.ctx;
    var from = PL.css(r0, g0, b0, a0), to = PL.css(r1, g1, b1, a1);
    var paint = from;
    if (from !== to) {
      paint = ctx.createLinearGradient(x0, y0, x1, y1);
      paint.addColorStop(0, from);
      paint.addColorStop(1, to);
    }
    ctx.fillStyle = paint;
    ctx.beginPath();
    ctx.moveTo(x0 + nx * w0 / 2, y0 + ny * w0 / 2);
    ctx.lineTo(x1 + nx * w1 / 2, y1 + ny * w1 / 2);
    ctx.lineTo(x1 - nx * w1 / 2, y1 - ny * w1 / 2);
    ctx.lineTo(x0 - nx * w0 / 2, y0 - ny * w0 / 2);
    ctx.closePath();
    ctx.fill();
    if (roundCaps) {
      ctx.fillStyle = from;
      ctx.beginPath();
      ctx.arc(x0, y0, w0 / 2, 0, 2 * Math.PI);
      ctx.fill();
      ctx.fillStyle = to;
      ctx.beginPath();
      ctx.arc(x1, y1, w1 / 2, 0, 2 * Math.PI);
      ctx.fill();
    }
  },

  pl_pointer__deps: ['$PL'],
  // Writes pressed (0/1), x and y in canvas pixels.
  pl_pointer: function(out) {
    var p = PL.pointer;
    HEAPF32[out >> 2] = p.pressed ? 1 : 0;
    HEAPF32[(out >> 2) + 1] = p.x;
    HEAPF32[(out >> 2) + 2] = p.y;
    HEAPF32[(out >> 2) + 3] = p.cancelled ? 1 : 0;
    p.cancelled = false;
  },

  pl_vibrate__deps: ['$PL'],
  // `count` milliseconds of waiting and vibrating in turn (the Android form); the browser's pattern
  // starts with vibrating, so it leads with none. Browsers refuse it before the player's first gesture.
  pl_vibrate: function(patternPtr, count) {
    if (!navigator.vibrate || !PL.userActivated()) return;
    var pattern = [0];
    for (var i = 0; i < count; i++) pattern.push(Math.max(0, Math.min(HEAP32[(patternPtr >> 2) + i], 5000)));
    try { navigator.vibrate(pattern); } catch (e) {}
  },

  pl_page_left__deps: ['$PL'],
  // The player left the game from its hall: the page lets everything go and offers to start again.
  pl_page_left: function(saved, titlePtr, messagePtr, againPtr) {
    PL.left = true;
    PL.release();
    var page = window.pairlink;
    page.state = 'left';
    if (page.onLeft)
      page.onLeft(saved !== 0, {title: UTF8ToString(titlePtr), message: UTF8ToString(messagePtr),
                                again: UTF8ToString(againPtr)});
    if (page.onState) page.onState(page.state);
  },

  pl_take_back_requests__deps: ['$PL'],
  pl_take_back_requests: function() {
    var n = PL.backRequests;
    PL.backRequests = 0;
    return n;
  },

  pl_audio_open__deps: ['$PL'],
  // Creates the sound output (suspended until the first touch) and decodes every WAV below the folder.
  pl_audio_open: function(folderPtr) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      var context = new Context();
      var master = context.createGain();
      master.connect(context.destination);
      PL.audio = {context: context, master: master, buffers: {}, voices: {}};
      PL.decodeSounds(UTF8ToString(folderPtr));
      return 1;
    } catch (e) {
      console.warn('no sound output: ' + e);
      return 0;
    }
  },

  pl_audio_play__deps: ['$PL'],
  // Returns a voice id; a clip not decoded yet, or sound not started by a touch yet, is a silent voice
  // that still lasts the clip's length. A spoken line (an empty stand-in in the file system) is fetched the
  // first time it is said while sound runs, and sounds once decoded; it lasts until then, and as long as
  // the decoded line after.
  pl_audio_play: function(pathPtr, length, volume, loop) {
    var audio = PL.audio;
    var id = PL.nextVoice++;
    if (!audio) return id;
    var path = UTF8ToString(pathPtr);
    var voice = {ends: loop ? Infinity : performance.now() + length * 1000, source: null, gain: null,
                 volume: volume};
    audio.voices[id] = voice;
    var line = window.pairlink && window.pairlink.voiceUrl ? window.pairlink.voiceUrl(path) : null;
    var buffer = audio.buffers[path];
    if (!buffer && line && audio.context.state === 'running') {
      voice.ends = performance.now() + PL.lineWaitMs;
      PL.fetchLine(audio, path, line).then(function(decoded) {
        if (audio.voices[id] !== voice || PL.audio !== audio) return;  // stopped meanwhile
        voice.ends = performance.now() + decoded.duration * 1000;
        PL.startVoice(audio, voice, decoded, false);
      }, function() {
        if (audio.voices[id] === voice) voice.ends = 0;
      });
      return id;
    }
    if (buffer && line) voice.ends = performance.now() + buffer.duration * 1000;
    if (buffer && audio.context.state === 'running') PL.startVoice(audio, voice, buffer, loop);
    return id;
  },

  pl_audio_stop__deps: ['$PL'],
  pl_audio_stop: function(id) {
    if (!PL.audio) return;
    var voice = PL.audio.voices[id];
    if (!voice) return;
    if (voice.source) {
      try { voice.source.stop(); } catch (e) {}
    }
    delete PL.audio.voices[id];
  },

  pl_audio_playing__deps: ['$PL'],
  pl_audio_playing: function(id) {
    if (!PL.audio) return 0;
    var voice = PL.audio.voices[id];
    if (!voice) return 0;
    if (performance.now() < voice.ends) return 1;
    delete PL.audio.voices[id];
    return 0;
  },

  pl_audio_volume__deps: ['$PL'],
  pl_audio_volume: function(id, volume) {
    if (!PL.audio) return;
    var voice = PL.audio.voices[id];
    if (!voice) return;
    voice.volume = volume;
    if (voice.gain) voice.gain.gain.value = volume;
  },

  pl_audio_master__deps: ['$PL'],
  pl_audio_master: function(volume) {
    if (PL.audio) PL.audio.master.gain.value = volume;
  },

  pl_prefs_load: function() {
    // Every entry of the store, as one JSON object of key -> stored text; the C++ side checks each.
    var all = {};
    try {
      for (var i = 0; i < localStorage.length; i++) {
        var key = localStorage.key(i);
        if (key.indexOf('pairlink:') === 0) all[key.substring(9)] = localStorage.getItem(key);
      }
    } catch (e) {
      console.warn('preferences cannot be read: ' + e);
      return 0;
    }
    var text = JSON.stringify(all);
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  pl_prefs_write: function(keyPtr, valuePtr) {
    try {
      localStorage.setItem('pairlink:' + UTF8ToString(keyPtr), UTF8ToString(valuePtr));
      return 1;
    } catch (e) {
      console.warn('preference cannot be written: ' + e);
      return 0;
    }
  },

  pl_prefs_delete: function(keyPtr) {
    try {
      if (keyPtr) {
        localStorage.removeItem('pairlink:' + UTF8ToString(keyPtr));
      } else {
        var keys = [];
        for (var i = 0; i < localStorage.length; i++) {
          var key = localStorage.key(i);
          if (key.indexOf('pairlink:') === 0) keys.push(key);
        }
        keys.forEach(function(key) { localStorage.removeItem(key); });
      }
      return 1;
    } catch (e) {
      console.warn('preference cannot be removed: ' + e);
      return 0;
    }
  },

  pl_access_layout__deps: ['$PL'],
  pl_access_layout: function(itemsPtr, generation) {
    var access = PL.access;
    if (!access) return;
    var items;
    try {
      items = JSON.parse(UTF8ToString(itemsPtr));
    } catch (e) {
      console.warn('the screen-reader layer cannot be laid out: ' + e);
      return;
    }
    var layer = access.layer;
    while (layer.firstChild) layer.removeChild(layer.firstChild);
    var box = PL.canvas.getBoundingClientRect();
    var k = box.width / Math.max(PL.canvas.width, 1);  // CSS pixels per backing pixel
    access.elements = items.map(function(item, index) {
      var element = document.createElement('button');
      element.type = 'button';
      element.textContent = item.name;
      element.style.cssText = 'position:absolute;margin:0;padding:0;border:0;background:transparent;' +
                              'color:transparent;outline:none;overflow:hidden;pointer-events:none;';
      element.style.left = (box.left + item.x * k) + 'px';
      element.style.top = (box.top + item.y * k) + 'px';
      element.style.width = (item.w * k) + 'px';
      element.style.height = (item.h * k) + 'px';
      element.addEventListener('focus', function() {
        if (access.moving) return;  // the game moved it
        access.focused = [generation, index];
        PL.wake();
      });
      // Enter and Space reach the game as keys; a click is a screen reader's activation.
      element.addEventListener('click', function(event) {
        event.preventDefault();
        access.activated = [generation, index];
        PL.wake();
      });
      layer.appendChild(element);
      return element;
    });
  },

  pl_access_focus__deps: ['$PL'],
  pl_access_focus: function(index) {
    var access = PL.access;
    if (!access) return;
    var element = access.elements[index];
    if (!element) {
      if (access.layer.contains(document.activeElement)) document.activeElement.blur();
      return;
    }
    access.moving = true;
    try {
      element.focus({preventScroll: true});
    } finally {
      access.moving = false;
    }
  },

  pl_access_say__deps: ['$PL'],
  pl_access_say: function(textPtr) {
    var access = PL.access;
    if (!access) return;
    // A line of its own each time, so a line said twice is announced twice; the last few are kept.
    var line = document.createElement('p');
    line.style.margin = '0';
    line.textContent = UTF8ToString(textPtr);
    access.region.appendChild(line);
    while (access.region.childNodes.length > 4) access.region.removeChild(access.region.firstChild);
  },

  pl_access_requests__deps: ['$PL'],
  // Every frame: nothing made, nothing left for the collector.
  pl_access_requests: function(out) {
    var access = PL.access;
    var focused = access ? access.focused : null, activated = access ? access.activated : null;
    var at = out >> 2;
    HEAP32[at] = focused ? focused[0] : -1;
    HEAP32[at + 1] = focused ? focused[1] : -1;
    HEAP32[at + 2] = activated ? activated[0] : -1;
    HEAP32[at + 3] = activated ? activated[1] : -1;
    if (access) access.focused = access.activated = null;
  },

  pl_take_dump_request__deps: ['$PL'],
  pl_take_dump_request: function() {
    var asked = PL.dumpRequested ? 1 : 0;
    PL.dumpRequested = false;
    return asked;
  },

  pl_prefers_reduced_motion: function() {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  },

  pl_page_output__deps: ['$PL'],
  // A scripted session's output file (a dump, the preferences, a screenshot) is offered to the page.
  pl_page_output: function(pathPtr, isShot) {
    var path = UTF8ToString(pathPtr);
    var page = window.pairlink;
    if (isShot) {
      page.outputs[path] = PL.canvas.toDataURL('image/png');
      return 1;
    }
    try {
      page.outputs[path] = FS.readFile(path, {encoding: 'utf8'});
      return 1;
    } catch (e) {
      return 0;
    }
  },

  pl_browser_languages: function() {
    var wanted = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : [navigator.language || ''];
    var text = Array.prototype.join.call(wanted, '\n');
    if (!text) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  pl_set_page_language: function(codePtr) {
    document.documentElement.lang = UTF8ToString(codePtr);
  },

  pl_page_status: function(statePtr, code, messagePtr) {
    var page = window.pairlink;
    page.state = UTF8ToString(statePtr);
    page.exitCode = code;
    page.message = UTF8ToString(messagePtr);
    if (page.onState) page.onState(page.state);
  },
});
