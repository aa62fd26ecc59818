// The stored files of the page (the settings folder, /data) in IndexedDB,
// read and written by this code alone (linked with --pre-js).
//
// Before the game starts, every record is read and checked: only a file
// directly in /data (a plain name) whose contents are bytes within a bound
// is written to the in-memory file system. Any other record (a key outside
// /data, a name with a path in it, contents of another kind or too large)
// is set aside, moved to the database "plumtoddle-set-aside", with one log
// line, and never read again. Saving writes each changed file as its own
// record, so no record, good or bad, can stop a later save. The records
// keep the layout the page used before ({timestamp, mode, contents} under
// "/data/<name>" in the database "/data", store "FILE_DATA"), so settings
// stored by an earlier version are found.
//
// Without IndexedDB (a private window, storage blocked, an error opening
// it) the game plays with its settings in memory, said once in the log.
(function () {
  'use strict';
  var FOLDER = '/data';
  var DATABASE = '/data', STORE = 'FILE_DATA', ASIDE = 'plumtoddle-set-aside';
  // Far over the settings' own bound (the store refuses a larger file).
  var MAX_BYTES = 16 * 1024 * 1024;
  var FILE_MODE = 33206;  // a regular file, rw for all, as the records had it

  var db = null;        // the open database, null when there is none
  var saved = {};       // name -> the bytes last written to IndexedDB
  var saving = false, again = false;

  function plainName(name) {
    return typeof name === 'string' && name !== '' && name !== '.' && !/[\/\\\0]/.test(name) &&
           name.indexOf('..') < 0;
  }
  // The bytes of a record's contents, or null when they are not bytes.
  function bytesOf(value) {
    if (!value || typeof value !== 'object') return null;
    var c = value.contents;
    if (c instanceof Uint8Array) return c;
    if (c instanceof ArrayBuffer) return new Uint8Array(c);
    return null;
  }
  function same(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }
  function noStorage(why) {
    db = null;
    console.warn('settings: the browser keeps no stored data here (' + why +
                 '); the settings last only while the page is open');
  }

  // Opens the database, making its store when it has none.
  function open(done) {
    var request;
    try {
      request = indexedDB.open(DATABASE);
    } catch (e) {
      return done(null, e && e.name ? e.name : String(e));
    }
    request.onupgradeneeded = function () {
      var d = request.result;
      if (!d.objectStoreNames.contains(STORE)) d.createObjectStore(STORE).createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () {
      var d = request.result;
      if (d.objectStoreNames.contains(STORE)) return done(d);
      // A database of that name without the store: one version up adds it.
      var version = d.version + 1;
      d.close();
      try {
        request = indexedDB.open(DATABASE, version);
      } catch (e) {
        return done(null, String(e));
      }
      request.onupgradeneeded = function () { request.result.createObjectStore(STORE).createIndex('timestamp', 'timestamp', { unique: false }); };
      request.onsuccess = function () { done(request.result); };
      request.onerror = function () { done(null, String(request.error)); };
    };
    request.onerror = function () { done(null, request.error ? request.error.name : 'an error'); };
    request.onblocked = function () { done(null, 'blocked by another tab'); };
  }

  // Moves the bad records out of the way (best effort: when that fails they
  // stay where they are, still never read).
  function setAside(bad) {
    var request;
    try {
      request = indexedDB.open(ASIDE, 1);
    } catch (e) {
      return;
    }
    request.onupgradeneeded = function () { request.result.createObjectStore('records'); };
    request.onsuccess = function () {
      var aside = request.result;
      try {
        var t = aside.transaction('records', 'readwrite');
        var when = new Date().toISOString();
        bad.forEach(function (r) {
          try {
            t.objectStore('records').put({ key: r.key, value: r.value, when: when }, when + ' ' + String(r.key));
          } catch (e) {
            t.objectStore('records').put({ key: String(r.key), when: when }, when + ' ' + String(r.key));
          }
        });
        t.oncomplete = function () {
          aside.close();
          if (!db) return;
          var d = db.transaction(STORE, 'readwrite');
          bad.forEach(function (r) { d.objectStore(STORE).delete(r.key); });
        };
        t.onerror = function () { aside.close(); };
      } catch (e) {
        aside.close();
      }
    };
  }

  // Reads every record; the good ones become files of /data.
  function load(done) {
    var bad = [], files = 0;
    var t;
    try {
      t = db.transaction(STORE, 'readonly');
    } catch (e) {
      noStorage(String(e));
      return done();
    }
    var cursor = t.objectStore(STORE).openCursor();
    cursor.onsuccess = function () {
      var c = cursor.result;
      if (!c) return;
      var key = c.key, value = c.value;
      c.continue();
      if (key === FOLDER) return;  // the folder's own record
      var name = typeof key === 'string' && key.indexOf(FOLDER + '/') === 0 ? key.slice(FOLDER.length + 1) : null;
      var bytes = bytesOf(value);
      if (!plainName(name) || !bytes || bytes.length > MAX_BYTES) {
        bad.push({ key: key, value: value });
        return;
      }
      FS.writeFile(FOLDER + '/' + name, bytes);
      saved[name] = new Uint8Array(bytes);
      ++files;
    };
    t.oncomplete = function () {
      if (bad.length) {
        var shown = bad.slice(0, 5).map(function (r) { return JSON.stringify(String(r.key)); }).join(', ');
        console.warn('settings: set aside ' + bad.length + ' stored record' + (bad.length > 1 ? 's' : '') +
                     ' that the game does not keep (' + shown + (bad.length > 5 ? ', ...' : '') + ')');
        setAside(bad);
      }
      done();
    };
    t.onerror = t.onabort = function () {
      noStorage('cannot read it: ' + (t.error ? t.error.name : 'an error'));
      done();
    };
  }

  // Writes every file of /data that changed, and forgets the removed ones.
  function save() {
    if (!db) return;
    if (saving) { again = true; return; }
    var names = FS.readdir(FOLDER).filter(function (n) {
      return plainName(n) && FS.isFile(FS.stat(FOLDER + '/' + n).mode);
    });
    var puts = [], gone = [];
    names.forEach(function (n) {
      var bytes = FS.readFile(FOLDER + '/' + n);
      if (bytes.length <= MAX_BYTES && !same(bytes, saved[n])) puts.push({ name: n, bytes: bytes });
    });
    Object.keys(saved).forEach(function (n) { if (names.indexOf(n) < 0) gone.push(n); });
    if (!puts.length && !gone.length) return;
    saving = true;
    var t;
    try {
      t = db.transaction(STORE, 'readwrite');
      var s = t.objectStore(STORE);
      puts.forEach(function (p) {
        s.put({ timestamp: new Date(), mode: FILE_MODE, contents: p.bytes }, FOLDER + '/' + p.name);
      });
      gone.forEach(function (n) { s.delete(FOLDER + '/' + n); });
    } catch (e) {
      saving = false;
      console.warn('settings: cannot write to IndexedDB: ' + e);
      return;
    }
    t.oncomplete = function () {
      puts.forEach(function (p) { saved[p.name] = p.bytes; });
      gone.forEach(function (n) { delete saved[n]; });
      saving = false;
      if (again) { again = false; save(); }
    };
    t.onerror = t.onabort = function () {
      // Logged; the next change tries again with everything that differs.
      console.warn('settings: cannot write to IndexedDB: ' + (t.error ? t.error.name : 'an error'));
      saving = false;
      if (again) { again = false; save(); }
    };
  }

  Module['plumtoddleStorage'] = {
    save: save,
    // True while the settings live in IndexedDB, false when only in memory.
    persistent: function () { return !!db; },
  };
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir(FOLDER);
    addRunDependency('settings');
    function started() { removeRunDependency('settings'); }
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      noStorage('no IndexedDB');
      return started();
    }
    open(function (d, why) {
      if (!d) {
        noStorage(why);
        return started();
      }
      db = d;
      load(started);
    });
  });
})();
