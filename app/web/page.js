// The page around the game: the picture's drawing size, the curtain with
// the progress bar while files load (downloads.js), the browser's Back button as the game's back key, the offline
// copy (offline.js), the phone's ways (device.js), and window.plumtoddle, the
// automation driver in the page:
//   await window.plumtoddle.ready; window.plumtoddle.command("tap 512 384")
// returns the driver's one-line JSON answer (docs/automation.md).
// Address settings: ?automation=1 (the driver runs the clock, a 1024 x 768
// picture, every file downloaded before the game starts; any other value, or
// none, is a normal page), ?seed=N, ?lang=CODE, ?keptframe (frames kept in a
// frame of the page's own and copied to the canvas, instead of a preserved
// canvas; to measure the two). The settings folder is kept in IndexedDB by
// platform/web/web_storage.js.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var curtain = document.getElementById('curtain');
  var bar = document.querySelector('#loading > div');

  // Opened as a file, the browser refuses the page's downloads: it says
  // what to do instead of showing a bar that never moves.
  if (location.protocol === 'file:') {
    curtain.style.display = 'none';
    document.getElementById('file').style.display = 'flex';
    return;
  }

  var query = new URLSearchParams(location.search);
  var driven = query.get('automation') === '1';
  var downloads = window.plumtoddleDownloads;
  var offline = window.plumtoddleOffline;

  // The picture's place and size come from the style alone (index.html);
  // its drawing buffer follows them, at the screen's pixel density, at most
  // 4096 pixels a side (the browser scales the picture up beyond that).
  // A driven page always draws the desktop's 1024 x 768, so that its
  // screenshots compare with the desktop's.
  if (driven) canvas.classList.add('four-by-three');
  function fit() {
    var pw = 1024, ph = 768;
    if (!driven) {
      var box = canvas.getBoundingClientRect();
      var MAX_SIDE = 4096;
      var w = Math.max(1, box.width), h = Math.max(1, box.height);
      var ratio = Math.min(window.devicePixelRatio || 1, MAX_SIDE / w, MAX_SIDE / h);
      pw = Math.max(4, Math.min(MAX_SIDE, Math.round(w * ratio)));
      ph = Math.max(4, Math.min(MAX_SIDE, Math.round(h * ratio)));
    }
    if (canvas.width !== pw || canvas.height !== ph) {
      canvas.width = pw;
      canvas.height = ph;
    }
  }
  window.addEventListener('resize', fit);
  fit();

  function problem(text) {
    var p = document.getElementById('problem');
    p.textContent = text;
    p.style.display = 'block';
  }
  function progress(fraction) { bar.style.width = Math.max(0, Math.min(1, fraction)) * 100 + '%'; }

  var args = [];
  if (driven) args.push('--driven');
  if (query.has('keptframe')) args.push('--kept-frame');
  if (query.get('seed')) args.push('--seed', query.get('seed'));
  if (query.get('lang')) args.push('--lang', query.get('lang'));
  var links = window.PLUMTODDLE_LINKS || {};
  if (links.rateUs) args.push('--rate-url', links.rateUs);
  if (links.moreGames) args.push('--more-games-url', links.moreGames);
  if (links.shareApp) args.push('--share-url', links.shareApp);

  var started;
  var ready = new Promise(function (resolve) { started = resolve; });
  var command = null;

  // The first download: the program and the title's pack, side by side.
  var loaded = { program: 0, programBytes: 0, title: 0, titleBytes: 0 };
  function showLoaded() {
    var expected = (loaded.programBytes || 1e6) + (loaded.titleBytes || 3e5);
    progress(0.95 * (loaded.program + loaded.title) / expected);
  }
  var firstFiles = offline.launch().then(function () {
    return downloads.begin(function (got, expected) {
      loaded.title = got;
      loaded.titleBytes = expected;
      showLoaded();
    });
  });
  // The program, compiled while it downloads, its progress on the bar.
  function instantiateWasm(imports, done) {
    fetch('plumtoddle.wasm').then(function (res) {
      if (!res.ok) throw new Error('the server answered ' + res.status);
      var length = Number(res.headers.get('Content-Length')) || 0;
      // A compressed answer's length is not the program's: about a third.
      loaded.programBytes = res.headers.get('Content-Encoding') ? length * 3 : length;
      var counted = res.body && res.body.pipeThrough ? new Response(res.body.pipeThrough(new TransformStream({
        transform: function (chunk, out) {
          loaded.program = Math.min(loaded.program + chunk.length, loaded.programBytes || Infinity);
          showLoaded();
          out.enqueue(chunk);
        },
      })), { headers: { 'Content-Type': 'application/wasm' } }) : res;
      return WebAssembly.instantiateStreaming ? WebAssembly.instantiateStreaming(counted, imports)
                                              : counted.arrayBuffer().then(function (b) { return WebAssembly.instantiate(b, imports); });
    }).then(function (result) {
      done(result.instance, result.module);
    }).catch(function (e) {
      problem('Plumtoddle cannot load its program (' + e.message + '). Reload the page to try again.');
    });
    return {};
  }

  // The curtain covers the picture while the files of the screen it shows
  // are on their way: a moment's wait keeps the last picture (whole, only
  // still), a longer one shows the bar. While nothing is waited for, a look
  // every WAITING_LOOK_MS is enough (the curtain shows only after
  // CURTAIN_AFTER_MS), and wakes no animation frame of a quiet page.
  var CURTAIN_AFTER_MS = 500;
  var WAITING_LOOK_MS = 100;
  var waitingSince = null;
  function followWaiting() {
    if (!command) return;
    var now = performance.now();
    if (downloads.files.waiting()) {
      if (waitingSince === null) waitingSince = now;
      if (now - waitingSince > CURTAIN_AFTER_MS) {
        curtain.style.display = 'block';
        progress(downloads.files.waitedFraction());
      }
      requestAnimationFrame(followWaiting);
      return;
    }
    if (waitingSince !== null) {
      waitingSince = null;
      curtain.style.display = 'none';
    }
    setTimeout(followWaiting, WAITING_LOOK_MS);
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    instantiateWasm: instantiateWasm,
    preRun: [function () {
      // The game starts once the title's files are there (and the settings
      // are read: platform/web/web_storage.js).
      Module.addRunDependency('title files');
      firstFiles.then(function (files) {
        downloads.install(FS, files);
        Module.plumtoddleFiles = downloads.files;
        // A driven game has every file before it starts: its clock is the
        // driver's, and its screens never wait.
        if (!driven) return undefined;
        downloads.firstFrameShown();
        return downloads.whenAllArrived;
      }).then(function () { Module.removeRunDependency('title files'); });
    }],
    // After main(): the game has launched; its first frame is drawn in an
    // animation frame soon after (later when the title waits for a file).
    postRun: [function () {
      command = Module.cwrap('plumtoddle_command', 'string', ['string']);
      var drawn = function () {
        if (Module._plumtoddle_frames_drawn() === 0 && !driven) { requestAnimationFrame(drawn); return; }
        curtain.style.display = 'none';
        window.plumtoddle.firstFrameMs = performance.now();
        window.plumtoddleDevice.gameStarted();
        started();
        // The rest follows in the order a play needs it, and once all is
        // there the offline copy is made from the browser's cache.
        downloads.firstFrameShown();
        downloads.whenAllArrived.then(offline.keep);
        requestAnimationFrame(followWaiting);
      };
      requestAnimationFrame(drawn);
    }],
    plumtoddleFetchLanguagePack: function (code) {
      downloads.language(code, Module.cwrap('plumtoddle_language_pack_arrived', null, ['string']));
    },
    onAbort: function (what) { problem('Plumtoddle stopped: ' + what); },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  window.plumtoddle = {
    ready: ready,
    driven: driven,
    // One driver command; its one-line JSON answer.
    command: function (line) {
      if (!command) return '{"ok":false,"error":"the game has not started"}';
      // Whatever goes wrong inside is an answer too, never an exception.
      try {
        return command(String(line));
      } catch (e) {
        return JSON.stringify({ ok: false, error: 'the command failed: ' + String(e && e.message || e) });
      }
    },
    // A file the game wrote (a screenshot), base64, for a driver outside the page.
    readFile: function (path) {
      var bytes = Module.FS.readFile(String(path));
      var s = '';
      for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(s);
    },
    removeFile: function (path) { try { Module.FS.unlink(String(path)); } catch (e) {} },
    // Each language pack asked for: 'fetching', 'ready' or 'failed'.
    languagePacks: downloads.languages,
    // The game's packs and what the game waits for; the offline copy.
    downloads: downloads.state,
    offline: offline.state,
    // Whether the screen is kept awake (the game plays in sight).
    awake: window.plumtoddleDevice.awake,
    // Where the game's play area is shown, in CSS px of the page:
    // { left, top, width, height } (the bands are beside it).
    playArea: function () {
      var box = canvas.getBoundingClientRect();
      var sx = box.width / canvas.width, sy = box.height / canvas.height;
      var side = Module._plumtoddle_play_area ? Module._plumtoddle_play_area : null;
      if (!side) return { left: box.left, top: box.top, width: box.width, height: box.height };
      return { left: box.left + side(0) * sx, top: box.top + side(1) * sy, width: side(2) * sx, height: side(3) * sy };
    },
  };

  // The browser's Back button is the game's back key: the page keeps one
  // extra history entry and puts it back each time Back takes it.
  history.pushState({ plumtoddle: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ plumtoddle: true }, '');
    if (Module._plumtoddle_back) Module._plumtoddle_back();
  });
  // Whatever is not yet in IndexedDB is written when the tab is hidden or closed.
  function hidden() { if (Module._plumtoddle_page_hidden) Module._plumtoddle_page_hidden(); }
  window.addEventListener('pagehide', hidden);
  document.addEventListener('visibilitychange', function () { if (document.hidden) hidden(); });

  if (!window.WebAssembly) {
    problem('This browser cannot run Plumtoddle (no WebAssembly).');
    return;
  }
  var program = document.createElement('script');
  program.src = 'plumtoddle.js';
  program.async = true;
  document.body.appendChild(program);
})();
