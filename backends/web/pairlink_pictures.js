// The page's pictures: each one kept as rasters, one canvas per size it is drawn at. A decoded SVG <img>
// costs this browser work on every frame it shows, drawn or not (271 of them more than double a still
// screen's cost), so a picture's <img> is let go once it has not made a raster for a while, and decoded
// again only when the picture is wanted at a size none of its rasters serves.
mergeInto(LibraryManager.library, {
  $PLPictures__postset: 'PLPictures.rasters = new Map();',
  $PLPictures: {
    entries: {},  // file path -> {image, url, loaded, decoding, failed, stuck, wanted, used, rasters}
    rasters: null,  // Map of "path|w|h" -> canvas, least recently used first
    rasterLimit: 256,
    keep: false,  // a scripted session keeps its decoded pictures, for screenshots at any size
    releaseAfterMs: 2000,
    sweepTimer: null,
    released: false,

    // The entry of a picture, its decoding started when first asked for.
    entry: function(path) {
      var entry = PLPictures.entries[path];
      if (entry) return entry;
      entry = PLPictures.entries[path] = {image: null, url: null, loaded: false, decoding: false, failed: false,
                                          stuck: false, wanted: false, used: 0, rasters: new Set()};
      PLPictures.decode(path, entry);
      return entry;
    },

    // Has the browser decode the picture into entry.image. A picture the page serves on its own is fetched
    // (the file system holds an empty file in its place); the others are read from the packed files.
    decode: function(path, entry) {
      var image = new Image();
      entry.image = image;
      entry.decoding = true;
      // A frame that went without it is drawn again, with it (or with its plain rect, when it failed).
      var arrived = function() {
        if (!entry.wanted) return;
        PL.stale = true;
        PL.wake();
      };
      var failed = function(why) {
        if (entry.image !== image) return;
        PLPictures.dropImage(entry);
        // One that was decoded before keeps its rasters and is not asked for again.
        if (entry.rasters.size > 0) {
          entry.stuck = true;
        } else {
          entry.failed = true;
        }
        arrived();
        console.warn('picture ' + why);
      };
      image.onload = function() {
        if (entry.image !== image) return;
        entry.decoding = false;
        entry.loaded = true;
        PLPictures.used(entry);
        arrived();
      };
      var url = window.pairlink && window.pairlink.pictureUrl ? window.pairlink.pictureUrl(path) : null;
      if (url) {
        image.onerror = function() { failed(url + ' cannot be fetched or decoded'); };
        image.src = url;
        return;
      }
      try {
        var bytes = FS.readFile(path);
        var type = /\.svg$/i.test(path) ? 'image/svg+xml' : 'image/png';
        image.onerror = function() { failed(path + ' cannot be decoded by the browser'); };
        entry.url = URL.createObjectURL(new Blob([bytes], {type: type}));
        image.src = entry.url;
      } catch (e) {
        failed(path + ' cannot be read: ' + e);
      }
    },

    dropImage: function(entry) {
      if (entry.image) {
        entry.image.onload = entry.image.onerror = null;
        entry.image.removeAttribute('src');
        entry.image = null;
      }
      if (entry.url) {
        URL.revokeObjectURL(entry.url);
        entry.url = null;
      }
      entry.loaded = false;
      entry.decoding = false;
    },

    // The decoded picture was just used: it is let go once it has not been for a while.
    used: function(entry) {
      entry.used = performance.now();
      if (PLPictures.sweepTimer === null && !PLPictures.keep && !PLPictures.released)
        PLPictures.sweepTimer = setTimeout(PLPictures.sweep, PLPictures.releaseAfterMs);
    },

    sweep: function() {
      PLPictures.sweepTimer = null;
      if (PLPictures.keep || PLPictures.released) return;
      var now = performance.now(), latest = -1;
      var entries = PLPictures.entries;
      Object.keys(entries).forEach(function(path) {
        var entry = entries[path];
        if (!entry.loaded) return;
        if (now - entry.used < PLPictures.releaseAfterMs) {
          latest = Math.max(latest, entry.used);
          return;
        }
        PLPictures.dropImage(entry);
        // Nothing of it is left: it starts afresh when next wanted.
        if (entry.rasters.size === 0) delete entries[path];
      });
      if (latest >= 0)
        PLPictures.sweepTimer = setTimeout(PLPictures.sweep, latest + PLPictures.releaseAfterMs - now + 1);
    },

    setKeep: function(keep) {
      PLPictures.keep = keep;
      if (keep || PLPictures.sweepTimer !== null) return;
      PLPictures.sweepTimer = setTimeout(PLPictures.sweep, PLPictures.releaseAfterMs);
    },

    // 1 drawable now, 0 still decoding, -1 cannot be had.
    ready: function(path) {
      var entry = PLPictures.entry(path);
      if (entry.loaded || entry.rasters.size > 0) return 1;
      if (entry.failed) return -1;
      entry.wanted = true;
      return 0;
    },

    // Pictures asked for that are not yet drawable.
    pending: function() {
      var pending = 0, entries = PLPictures.entries;
      for (var path in entries) {
        var entry = entries[path];
        if (!entry.loaded && !entry.failed && entry.rasters.size === 0) pending++;
      }
      return pending;
    },

    // Raster sizes come in steps of at most an eighth, rounded up: a picture scaled by a tween is not
    // rasterised again every frame, and is never drawn up from a smaller raster by more than that.
    rasterSize: function(pixels) {
      var size = Math.max(1, Math.ceil(pixels));
      if (size <= 16) return size;
      var step = Math.pow(2, Math.floor(Math.log2(size)) - 3);
      return Math.ceil(size / step) * step;
    },

    // The picture drawn at w x h pixels (an SVG scales to the box itself), made once. While the picture is
    // not decoded, the raster nearest that size stands in; unless one is at most half as large again,
    // the picture is decoded once more and the frame after it arrives has its own size.
    raster: function(path, w, h) {
      var rasters = PLPictures.rasters;
      var key = path + '|' + w + '|' + h;
      var cached = rasters.get(key);
      if (cached) {
        rasters.delete(key);
        rasters.set(key, cached);
        return cached;
      }
      var entry = PLPictures.entry(path);
      if (entry.loaded) return PLPictures.makeRaster(path, entry, key, w, h);
      var near = PLPictures.nearest(entry, w, h);
      if (!near.close && !entry.decoding && !entry.failed && !entry.stuck) {
        entry.wanted = true;
        PLPictures.decode(path, entry);
      }
      return near.raster;
    },

    makeRaster: function(path, entry, key, w, h) {
      var canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      canvas.getContext('2d').drawImage(entry.image, 0, 0, w, h);
      canvas.picturePath = path;
      PLPictures.rasters.set(key, canvas);
      entry.rasters.add(key);
      PLPictures.used(entry);
      if (PLPictures.rasters.size > PLPictures.rasterLimit) PLPictures.dropRaster(PLPictures.rasters.keys().next().value);
      return canvas;
    },

    dropRaster: function(key) {
      var canvas = PLPictures.rasters.get(key);
      PLPictures.rasters.delete(key);
      var entry = PLPictures.entries[canvas.picturePath];
      canvas.width = canvas.height = 0;
      if (!entry) return;
      entry.rasters.delete(key);
      if (entry.rasters.size === 0 && !entry.image && !entry.failed) delete PLPictures.entries[canvas.picturePath];
    },

    // The smallest of the entry's rasters at least w x h, else its largest; `close` when it is at most half
    // as large again, so that scaled down it still looks as sharp as its own size would.
    nearest: function(entry, w, h) {
      var best = null, bigger = false;
      entry.rasters.forEach(function(key) {
        var canvas = PLPictures.rasters.get(key);
        var fits = canvas.width >= w && canvas.height >= h;
        if (best === null || (fits && (!bigger || canvas.width < best.width)) ||
            (!fits && !bigger && canvas.width > best.width)) {
          best = canvas;
          bigger = fits;
        }
      });
      return {raster: best, close: bigger && best.width <= 1.5 * w && best.height <= 1.5 * h};
    },

    // Lets every decoded picture and raster go (the page is left or unloaded).
    release: function() {
      PLPictures.released = true;
      if (PLPictures.sweepTimer !== null) clearTimeout(PLPictures.sweepTimer);
      PLPictures.sweepTimer = null;
      Object.keys(PLPictures.entries).forEach(function(path) { PLPictures.dropImage(PLPictures.entries[path]); });
      PLPictures.entries = {};
      PLPictures.rasters.forEach(function(canvas) { canvas.width = canvas.height = 0; });
      PLPictures.rasters.clear();
    },
  },

  pl_keep_pictures__deps: ['$PLPictures'],
  pl_keep_pictures: function(keep) { PLPictures.setKeep(keep !== 0); },

  pl_pictures_pending__deps: ['$PLPictures'],
  pl_pictures_pending: function() { return PLPictures.pending(); },

  pl_picture_ready__deps: ['$PLPictures'],
  pl_picture_ready: function(pathPtr) { return PLPictures.ready(UTF8ToString(pathPtr)); },
});
