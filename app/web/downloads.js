// The game's files, downloaded in packs (make_asset_packs.mjs,
// make_language_pack.mjs; the format: pack_format.mjs) and written into the
// program's file system under /assets/. window.plumtoddleDownloads:
//   begin(onProgress)   starts the first downloads at once: the packs' index,
//                       the title's pack and the title picture of the
//                       browser's language; a promise of them, retried until
//                       they come (onProgress(received, expected) meanwhile)
//   install(FS, first)  writes the title's files and makes every other file
//                       of the index "pending" (Module.plumtoddleFiles)
//   background()        the other packs one after the other, in the index's
//                       order, the pack of a file the game waits for first
//   firstFrameShown()   the game has drawn: the rest and the voices may come
//   language(code)      the pack of one language's voices and fonts, once
//   files               Module.plumtoddleFiles: want(path), arrival(path),
//                       waiting() (see platform/web/web_pending_files.h)
//   whenAllArrived      a promise: every pack of the index is in
//   state()             for the tests: {packs: {name: state}, arrived, waiting, wanted, waits}
(function () {
  'use strict';
  var ASSETS = '/assets/';
  var index = null;      // packs/index.json
  var FS = null;
  var pending = {};      // '/assets/<name>' -> {pack, width, height}
  var wanted = {};       // paths the game waits for
  var wantedCount = 0;
  var arrivals = {};     // path -> {promise, resolve}
  var packs = {};        // name -> {entry, state: 'queued' | 'fetching' | 'ready', received}
  var queue = [];        // the packs still to fetch, in order
  var running = false;
  var allArrived;
  var whenAllArrived = new Promise(function (resolve) { allArrived = resolve; });
  var languages = {};    // code -> 'fetching' | 'ready' | 'failed'
  var waitStarted = null;
  var firstFrameDrawn;
  var firstFrame = new Promise(function (resolve) { firstFrameDrawn = resolve; });
  var waits = [];        // how long each wait for files lasted, ms

  function plainName(name) {
    return typeof name === 'string' && name !== '' && name !== '.' && !/[\/\\\0]/.test(name) && name.indexOf('..') < 0;
  }

  // [{name, bytes}] of a pack; throws when it is cut short or damaged.
  function unpack(buffer) {
    if (buffer.byteLength < 4) throw new Error('the pack is cut short');
    var length = new DataView(buffer).getUint32(0, true);
    if (4 + length > buffer.byteLength) throw new Error('the pack is cut short');
    var list = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, length)));
    if (!list || !Array.isArray(list.files)) throw new Error('the pack has no list of files');
    var at = 4 + length, files = [];
    list.files.forEach(function (entry) {
      var name = Array.isArray(entry) ? entry[0] : null, size = Array.isArray(entry) ? entry[1] : -1;
      if (!plainName(name) || !Number.isInteger(size) || size < 0 || at + size > buffer.byteLength)
        throw new Error('the pack is damaged');
      files.push({ name: name, bytes: new Uint8Array(buffer, at, size) });
      at += size;
    });
    if (at !== buffer.byteLength) throw new Error('the pack is damaged');
    return files;
  }

  // The bytes at `url`, onProgress(bytes so far) as they come.
  function fetchBytes(url, onProgress) {
    return fetch(url).then(function (res) {
      if (!res.ok) throw new Error('the server answered ' + res.status);
      if (!onProgress || !res.body || !res.body.getReader) return res.arrayBuffer();
      var reader = res.body.getReader(), parts = [], received = 0;
      var next = function () {
        return reader.read().then(function (step) {
          if (step.done) {
            var all = new Uint8Array(received), at = 0;
            parts.forEach(function (p) { all.set(p, at); at += p.length; });
            return all.buffer;
          }
          parts.push(step.value);
          received += step.value.length;
          onProgress(received);
          return next();
        });
      };
      return next();
    });
  }

  // Tries again after 1, 2, 4 ... 30 s until it works: a phone's network
  // comes and goes, and the child waits behind the loading bar meanwhile.
  function retried(what, attempt) {
    var delay = 1000;
    var once = function () {
      return attempt().catch(function (e) {
        console.warn('downloads: cannot fetch ' + what + ' (' + e.message + '); trying again in ' + delay / 1000 + ' s');
        return new Promise(function (resolve) { setTimeout(resolve, delay); }).then(function () {
          delay = Math.min(30000, delay * 2);
          return once();
        });
      });
    };
    return once();
  }

  function begin(onProgress) {
    var sizes = { title: 0, expected: 0 };
    var report = function () { if (onProgress) onProgress(sizes.title, sizes.expected); };
    var indexP = retried('packs/index.json', function () {
      return fetch('packs/index.json').then(function (res) {
        if (!res.ok) throw new Error('the server answered ' + res.status);
        return res.json();
      });
    }).then(function (i) {
      if (!i || !Array.isArray(i.packs) || i.packs.length === 0) throw new Error('packs/index.json lists no pack');
      index = i;
      sizes.expected = i.packs[0].bytes;
      report();
      return i;
    });
    var titleP = retried('packs/title.pack', function () {
      return fetchBytes('packs/title.pack', function (n) { sizes.title = n; report(); }).then(unpack);
    });
    // The title picture of the language the game most likely starts in
    // (the address's ?lang=, else the browser's), beside the title's pack;
    // a game that starts in another one asks for its own, which then comes
    // next.
    var asked = new URLSearchParams(location.search).get('lang');
    var guess = ((asked || navigator.language || 'en') + '').slice(0, 2).toLowerCase();
    if (!/^[a-z]{2}$/.test(guess)) guess = 'en';
    var guessedP = fetchBytes('packs/title-' + guess + '.pack').then(unpack).then(function (files) {
      return { name: 'title-' + guess, files: files };
    }, function () {
      return retried('packs/title-en.pack', function () {
        return fetchBytes('packs/title-en.pack').then(unpack).then(function (files) { return { name: 'title-en', files: files }; });
      });
    });
    return Promise.all([indexP, titleP, guessedP]).then(function (all) {
      return { files: all[1], also: all[2] };
    });
  }

  function write(files) {
    files.forEach(function (f) {
      var path = ASSETS + f.name;
      FS.writeFile(path, f.bytes);
      delete pending[path];
      if (wanted[path]) {
        delete wanted[path];
        if (--wantedCount === 0) { waits.push(performance.now() - waitStarted); waitStarted = null; }
      }
      var a = arrivals[path];
      if (a) { delete arrivals[path]; a.resolve(); }
    });
  }

  // `first`: what begin() brought, the title's pack and one title picture's.
  function install(fs, first) {
    FS = fs;
    FS.mkdirTree(ASSETS.slice(0, -1));
    index.packs.forEach(function (entry, i) {
      var here = i === 0 || entry.name === first.also.name;
      packs[entry.name] = { entry: entry, state: here ? 'ready' : 'queued', received: here ? entry.bytes : 0 };
      if (here) return;
      queue.push(entry.name);
      entry.files.forEach(function (f) { pending[ASSETS + f[0]] = { pack: entry.name, width: f[1], height: f[2] }; });
    });
    write(first.files);
    write(first.also.files);
    if (queue.length === 0) allArrived();
  }

  function promote(name) {
    var at = queue.indexOf(name);
    if (at > 0) { queue.splice(at, 1); queue.unshift(name); }
  }

  // The game has drawn its first frame: what follows may come now.
  function firstFrameShown() {
    firstFrameDrawn();
    background();
  }

  function background() {
    if (running) return;
    running = true;
    var next = function () {
      if (queue.length === 0) { running = false; allArrived(); return; }
      var name = queue.shift(), pack = packs[name];
      pack.state = 'fetching';
      retried(pack.entry.file, function () {
        return fetchBytes(pack.entry.file, function (n) { pack.received = n; }).then(unpack);
      }).then(function (files) {
        write(files);
        pack.state = 'ready';
        pack.arrivedAt = performance.now();
        pack.received = pack.entry.bytes;
        next();
      });
    };
    next();
  }

  var files = {
    // [width, height] of a file still on its way, which the game now waits
    // for (its pack is fetched next); null for any other file.
    want: function (path) {
      var p = pending[path];
      if (!p) return null;
      if (!wanted[path]) {
        wanted[path] = true;
        if (wantedCount++ === 0) waitStarted = performance.now();
      }
      promote(p.pack);
      background();
      return [p.width, p.height];
    },
    // A promise of the arrival of a file still on its way, or null.
    arrival: function (path) {
      if (!pending[path]) return null;
      if (!arrivals[path]) {
        var a = arrivals[path] = {};
        a.promise = new Promise(function (resolve) { a.resolve = resolve; });
      }
      return arrivals[path].promise;
    },
    waiting: function () { return wantedCount > 0; },
    // How far the packs the game waits for have come, 0 to 1.
    waitedFraction: function () {
      var got = 0, all = 0, seen = {};
      Object.keys(wanted).forEach(function (path) {
        var name = pending[path] && pending[path].pack;
        if (!name || seen[name]) return;
        seen[name] = true;
        got += packs[name].received;
        all += packs[name].entry.bytes;
      });
      return all > 0 ? got / all : 1;
    },
  };

  // One language's voices and fonts (lang/<code>.pack), fetched once when
  // the game first speaks the language and written under /assets/<code>/.
  // The game plays the default files until then, and for good when the pack
  // cannot be had.
  function language(code, arrived) {
    if (!/^[a-z]{2}$/.test(code) || languages[code]) return;
    languages[code] = 'fetching';
    // The voices are not needed for the title's first frame: they follow it.
    firstFrame.then(function () { return fetchBytes('lang/' + code + '.pack'); }).then(function (buffer) {
      var list = unpack(buffer);
      var folder = ASSETS + code;
      FS.mkdirTree(folder);
      list.forEach(function (f) { FS.writeFile(folder + '/' + f.name, f.bytes); });
      languages[code] = 'ready';
      arrived(code);
      console.log('language: the ' + code + ' files arrived (' + list.length + ')');
    }).catch(function (e) {
      languages[code] = 'failed';
      console.warn('language: cannot fetch lang/' + code + '.pack (' + e.message + '); the default voices play');
    });
  }

  window.plumtoddleDownloads = {
    begin: begin,
    install: install,
    background: background,
    firstFrameShown: firstFrameShown,
    language: language,
    files: files,
    whenAllArrived: whenAllArrived,
    languages: languages,
    // For the tests and the benchmark: each pack's state and when it
    // arrived (the page's clock, ms), what the game waits for now and how
    // long each wait lasted.
    state: function () {
      var out = {}, arrived = {};
      Object.keys(packs).forEach(function (n) {
        out[n] = packs[n].state;
        if (packs[n].arrivedAt !== undefined) arrived[n] = packs[n].arrivedAt;
      });
      return { packs: out, arrived: arrived, waiting: files.waiting(), wanted: Object.keys(wanted), waits: waits.slice() };
    },
  };
})();
