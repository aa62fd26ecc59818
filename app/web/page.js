// The page around the game: the 4:3 picture fitted to the window with
// bands of the page's colour, the progress bar while the files load, the
// browser's Back button as the game's back key, and window.plumtoddle, the automation driver in the page:
//   await window.plumtoddle.ready; window.plumtoddle.command("tap 512 384")
// returns the driver's one-line JSON answer (docs/automation.md).
// Address settings: ?automation=1 (the driver runs the clock, a 1024 x 768
// picture; any other value, or none, is a normal page), ?seed=N, ?lang=CODE.
// The settings folder is kept in IndexedDB by platform/web/web_storage.js.
(function () {
  'use strict';
  var query = new URLSearchParams(location.search);
  var driven = query.get('automation') === '1';
  var canvas = document.getElementById('canvas');
  var bar = document.querySelector('#loading > div');

  function fit() {
    var w = window.innerWidth, h = window.innerHeight;
    var cssW = Math.min(w, h * 4 / 3), cssH = cssW * 3 / 4;
    canvas.style.width = cssW + 'px';
    canvas.style.height = cssH + 'px';
    canvas.style.left = (w - cssW) / 2 + 'px';
    canvas.style.top = (h - cssH) / 2 + 'px';
    // A driven page always draws the desktop's 1024 x 768, so that its
    // screenshots compare with the desktop's.
    // At most 4096 pixels wide (3072 high), whatever the window and its
    // pixel ratio: the browser scales the picture up to the canvas's size.
    var ratio = window.devicePixelRatio || 1;
    var MAX_WIDTH = 4096;
    var wanted = Math.round(cssW * ratio / 4) * 4;
    var pw = driven ? 1024 : Math.max(4, Math.min(MAX_WIDTH, Number.isFinite(wanted) ? wanted : 1024));
    canvas.width = pw;
    canvas.height = pw * 3 / 4;
  }
  window.addEventListener('resize', fit);
  fit();

  function problem(text) {
    var p = document.getElementById('problem');
    p.textContent = text;
    p.style.display = 'block';
  }

  var args = [];
  if (driven) args.push('--driven');
  if (query.get('seed')) args.push('--seed', query.get('seed'));
  if (query.get('lang')) args.push('--lang', query.get('lang'));
  var links = window.PLUMTODDLE_LINKS || {};
  if (links.rateUs) args.push('--rate-url', links.rateUs);
  if (links.moreGames) args.push('--more-games-url', links.moreGames);
  if (links.shareApp) args.push('--share-url', links.shareApp);

  var started;
  var ready = new Promise(function (resolve) { started = resolve; });
  var command = null;

  // The other languages' voices and fonts, one pack each (lang/<code>.pack,
  // see make_language_pack.mjs), fetched once when the game first speaks
  // the language and written under /assets/<code>/. The game plays the
  // default files until then, and for good when the pack cannot be had.
  var packs = {};  // code -> 'fetching' | 'ready' | 'failed'
  function plainName(name) {
    return typeof name === 'string' && name !== '' && name !== '.' && !/[\/\\\0]/.test(name) && name.indexOf('..') < 0;
  }
  // [{name, bytes}] of a pack; throws when it is cut short or damaged.
  function unpackLanguage(buffer) {
    if (buffer.byteLength < 4) throw new Error('the pack is cut short');
    var length = new DataView(buffer).getUint32(0, true);
    if (4 + length > buffer.byteLength) throw new Error('the pack is cut short');
    var index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, length)));
    if (!index || !Array.isArray(index.files)) throw new Error('the pack has no list of files');
    var at = 4 + length, files = [];
    index.files.forEach(function (entry) {
      var name = Array.isArray(entry) ? entry[0] : null, size = Array.isArray(entry) ? entry[1] : -1;
      if (!plainName(name) || !Number.isInteger(size) || size < 0 || at + size > buffer.byteLength)
        throw new Error('the pack is damaged');
      files.push({ name: name, bytes: new Uint8Array(buffer, at, size) });
      at += size;
    });
    if (at !== buffer.byteLength) throw new Error('the pack is damaged');
    return files;
  }
  function fetchLanguagePack(code) {
    if (!/^[a-z]{2}$/.test(code) || packs[code]) return;
    packs[code] = 'fetching';
    fetch('lang/' + code + '.pack').then(function (res) {
      if (!res.ok) throw new Error('the server answered ' + res.status);
      return res.arrayBuffer();
    }).then(function (buffer) {
      var files = unpackLanguage(buffer);
      var folder = '/assets/' + code;
      Module.FS.mkdirTree(folder);
      files.forEach(function (f) { Module.FS.writeFile(folder + '/' + f.name, f.bytes); });
      packs[code] = 'ready';
      Module.cwrap('plumtoddle_language_pack_arrived', null, ['string'])(code);
      console.log('language: the ' + code + ' files arrived (' + files.length + ')');
    }).catch(function (e) {
      packs[code] = 'failed';
      console.warn('language: cannot fetch lang/' + code + '.pack (' + e.message + '); the default voices play');
    });
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
    },
    // After main(): the game has launched; its first frame is drawn in
    // the next animation frame, before this one's callback.
    postRun: [function () {
      document.getElementById('loading').style.display = 'none';
      command = Module.cwrap('plumtoddle_command', 'string', ['string']);
      requestAnimationFrame(function () {
        window.plumtoddle.firstFrameMs = performance.now();
        started();
      });
    }],
    plumtoddleFetchLanguagePack: fetchLanguagePack,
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
    languagePacks: packs,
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

  if (!window.WebAssembly) problem('This browser cannot run Plumtoddle (no WebAssembly).');
})();
