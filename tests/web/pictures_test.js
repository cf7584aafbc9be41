// The page's picture store (backends/web/pairlink_pictures.js) run in node against a stand-in browser:
// fake images that load when told to, canvases that record what was drawn into them, a clock and timers
// moved by hand.
//   node pictures_test.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const LIBRARY = path.join(__dirname, '..', '..', 'backends', 'web', 'pairlink_pictures.js');
const SOURCE = fs.readFileSync(LIBRARY, 'utf8');

// A fresh store in a fresh stand-in browser.
function makePage(served = {}) {
  const page = {clock: 0, timers: [], images: [], revoked: [], unreadable: new Set(), warnings: []};
  class FakeImage {
    constructor() {
      this.onload = this.onerror = null;
      this.source = null;
      page.images.push(this);
    }
    set src(value) { this.source = value; }
    removeAttribute(name) { if (name === 'src') this.source = null; }
    load() { this.onload && this.onload(); }
    fail() { this.onerror && this.onerror(); }
  }
  let blobs = 0;
  const sandbox = {
    LibraryManager: {library: {}},
    mergeInto: (library, items) => Object.assign(library, items),
    Image: FakeImage,
    Blob: class {},
    URL: {createObjectURL: () => 'blob:' + ++blobs, revokeObjectURL: (url) => page.revoked.push(url)},
    FS: {
      readFile: (file) => {
        if (page.unreadable.has(file)) throw new Error('no such file');
        return new Uint8Array(4);
      },
    },
    document: {
      createElement: () => ({
        width: 0,
        height: 0,
        getContext() {
          const canvas = this;
          return {drawImage: (image) => { canvas.drawnFrom = image; }};
        },
      }),
    },
    performance: {now: () => page.clock},
    setTimeout: (run, ms) => {
      const timer = {run, due: page.clock + ms};
      page.timers.push(timer);
      return timer;
    },
    clearTimeout: (timer) => { page.timers = page.timers.filter((t) => t !== timer); },
    console: {warn: (line) => page.warnings.push(line)},
    window: {pairlink: {pictureUrl: (file) => served[file] || null}},
    PL: {stale: false, wakes: 0, wake() { this.wakes++; }},
  };
  vm.createContext(sandbox);
  vm.runInContext(SOURCE, sandbox, {filename: LIBRARY});
  const library = sandbox.LibraryManager.library;
  sandbox.PLPictures = library.$PLPictures;
  vm.runInContext(library.$PLPictures__postset, sandbox);
  page.store = sandbox.PLPictures;
  page.PL = sandbox.PL;
  page.advance = (ms) => {
    const until = page.clock + ms;
    for (;;) {
      const due = page.timers.filter((t) => t.due <= until).sort((a, b) => a.due - b.due)[0];
      if (!due) break;
      page.timers = page.timers.filter((t) => t !== due);
      page.clock = due.due;
      due.run();
    }
    page.clock = until;
  };
  page.lastImage = () => page.images[page.images.length - 1];
  return page;
}

// A picture decoded, drawn at size x size and then left alone until its decoded image is let go.
function rasterisedAndReleased(size) {
  const page = makePage();
  assert.strictEqual(page.store.ready('a.svg'), 0);
  page.lastImage().load();
  const raster = page.store.raster('a.svg', size, size);
  page.advance(page.store.releaseAfterMs);
  return {page, raster};
}

const tests = {
  'a picture drawn at one size keeps only its raster once left alone'() {
    const page = makePage();
    assert.strictEqual(page.store.ready('a.svg'), 0, 'still decoding');
    assert.strictEqual(page.store.pending(), 1);
    const image = page.lastImage();
    image.load();
    assert.ok(page.PL.stale && page.PL.wakes === 1, 'a frame that went without it is drawn again');
    assert.strictEqual(page.store.pending(), 0);
    const raster = page.store.raster('a.svg', 120, 80);
    assert.strictEqual(raster.drawnFrom, image);
    assert.deepStrictEqual([raster.width, raster.height], [120, 80]);

    page.advance(page.store.releaseAfterMs - 1);
    assert.ok(image.source !== null, 'kept while it may be drawn at other sizes');
    page.advance(1);
    assert.strictEqual(image.source, null, 'the decoded image is let go');
    assert.deepStrictEqual(page.revoked, ['blob:1']);
    assert.strictEqual(page.timers.length, 0, 'nothing is left ticking');

    assert.strictEqual(page.store.raster('a.svg', 120, 80), raster);
    assert.strictEqual(page.store.ready('a.svg'), 1);
    assert.strictEqual(page.images.length, 1, 'its own size needs no decoding again');
  },

  'a raster made later keeps the picture decoded for a while from then'() {
    const page = makePage();
    page.store.ready('a.svg');
    const image = page.lastImage();
    image.load();
    page.store.raster('a.svg', 100, 100);
    page.advance(1500);
    page.store.raster('a.svg', 112, 112);  // a tween grows it
    page.advance(1000);
    assert.ok(image.source !== null);
    page.advance(1001);
    assert.strictEqual(image.source, null);
  },

  'a size no raster serves decodes the picture again, with the nearest raster standing in'() {
    // [wanted size, decoded again] after a 100 px raster: one at most half as large again serves it.
    const cases = [[100, false], [70, false], [60, true], [101, true], [300, true]];
    for (const [size, again] of cases) {
      const {page, raster} = rasterisedAndReleased(100);
      const before = page.images.length;
      assert.strictEqual(page.store.raster('a.svg', size, size), raster, 'size ' + size + ': stand-in');
      assert.strictEqual(page.images.length - before, again ? 1 : 0, 'size ' + size + ': decoded again');
      if (!again) continue;
      page.store.raster('a.svg', size, size);
      assert.strictEqual(page.images.length - before, 1, 'size ' + size + ': one decoding at a time');
      const image = page.lastImage();
      page.PL.stale = false;
      image.load();
      assert.ok(page.PL.stale, 'size ' + size + ': the frame is drawn again once it came');
      const own = page.store.raster('a.svg', size, size);
      assert.deepStrictEqual([own.width, own.drawnFrom], [size, image], 'size ' + size + ': its own raster');
    }
  },

  'a picture that cannot be decoded again keeps its rasters and is not asked for again'() {
    const {page, raster} = rasterisedAndReleased(100);
    page.store.raster('a.svg', 300, 300);
    page.lastImage().fail();
    const count = page.images.length;
    assert.strictEqual(page.store.raster('a.svg', 300, 300), raster);
    assert.strictEqual(page.store.ready('a.svg'), 1);
    assert.strictEqual(page.images.length, count);
  },

  'a picture that cannot be had is said so, and is not pending'() {
    const page = makePage({'served.svg': 'pictures/served.svg?v=1'});
    page.unreadable.add('gone.svg');
    assert.strictEqual(page.store.ready('gone.svg'), -1);
    assert.strictEqual(page.store.ready('served.svg'), 0);
    assert.strictEqual(page.lastImage().source, 'pictures/served.svg?v=1');
    page.lastImage().fail();
    assert.strictEqual(page.store.ready('served.svg'), -1);
    assert.strictEqual(page.store.pending(), 0);
    assert.strictEqual(page.store.raster('served.svg', 10, 10), null);
    assert.strictEqual(page.warnings.length, 2);
  },

  'a script keeps its pictures decoded until it ends'() {
    const page = makePage();
    page.store.setKeep(true);
    page.store.ready('a.svg');
    const image = page.lastImage();
    image.load();
    page.store.raster('a.svg', 50, 50);
    page.advance(10 * page.store.releaseAfterMs);
    assert.ok(image.source !== null);
    page.store.setKeep(false);
    page.advance(page.store.releaseAfterMs);
    assert.strictEqual(image.source, null);
  },

  'a picture whose last raster is pushed out starts afresh'() {
    const page = makePage();
    page.store.rasterLimit = 2;
    const drawn = (file) => {
      page.store.ready(file);
      page.lastImage().load();
      return page.store.raster(file, 40, 40);
    };
    const first = drawn('a.svg');
    drawn('b.svg');
    page.advance(page.store.releaseAfterMs);
    drawn('c.svg');
    assert.strictEqual(first.width, 0, 'the oldest raster lets its pixels go');
    assert.deepStrictEqual(Object.keys(page.store.entries).sort(), ['b.svg', 'c.svg']);
    const count = page.images.length;
    assert.strictEqual(page.store.ready('a.svg'), 0);
    assert.strictEqual(page.images.length, count + 1);
  },

  'letting everything go leaves no image, raster or timer'() {
    const page = makePage();
    page.store.ready('a.svg');
    page.lastImage().load();
    const raster = page.store.raster('a.svg', 30, 30);
    page.store.ready('b.svg');
    page.store.release();
    assert.ok(page.images.every((image) => image.source === null));
    assert.strictEqual(raster.width, 0);
    assert.strictEqual(page.timers.length, 0);
    assert.strictEqual(page.store.rasters.size, 0);
  },
};

let failed = 0;
for (const [name, run] of Object.entries(tests)) {
  try {
    run();
    console.log('ok   ' + name);
  } catch (e) {
    failed++;
    console.log('FAIL ' + name + '\n     ' + e.message);
  }
}
console.log(failed ? failed + ' of ' + Object.keys(tests).length + ' failed' : 'all passed');
process.exit(failed ? 1 : 0);
