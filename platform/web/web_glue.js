// The browser side of platform/web (see web_glue.h): canvas 2D text,
// WebAudio sound, the language, new tabs, IndexedDB writes, the clock.
mergeInto(LibraryManager.library, {
  $PlumtoddleWeb: {
    fonts: {},        // font file path -> CSS family name (or '' when it failed)
    canvas: null,
    audio: null,      // AudioContext, made at the first sound
    buffers: {},      // path -> AudioBuffer | Promise
    music: null,      // {path, loop, source, gain, paused}
    musicVolume: 1,
    effectsVolume: 1,
    effects: {},      // id -> {source, gain}
    nextEffect: 1,
    lastGesture: -1e9,  // performance.now() of the last real touch, click or key
    syncing: false,
    syncAgain: false,

    family: function(path) {
      if (path in PlumtoddleWeb.fonts) return PlumtoddleWeb.fonts[path];
      var name = '';
      try {
        var bytes = FS.readFile(path);
        var face = new FontFace('plumtoddle-font-' + Object.keys(PlumtoddleWeb.fonts).length, bytes);
        document.fonts.add(face);
        // A face made from bytes is usable at once in Chromium; a browser
        // that loads it later draws with the fallback until then.
        if (face.status !== 'loaded') face.load();
        name = face.family;
      } catch (e) {
        console.warn('text: cannot load font ' + path + ': ' + e);
      }
      PlumtoddleWeb.fonts[path] = name;
      return name;
    },

    context: function() {
      if (!PlumtoddleWeb.audio) {
        var C = window.AudioContext || window.webkitAudioContext;
        if (!C) return null;
        var ctx = PlumtoddleWeb.audio = new C();
        // After an interruption (a call, another tab, the page hidden) the
        // browser suspends the sound: it comes back when the page shows
        // again, or else at the next touch (plumtoddle_web_user_gesture).
        var again = function() {
          if (!document.hidden && ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume().catch(function() {});
        };
        document.addEventListener('visibilitychange', again);
        ctx.addEventListener('statechange', again);
        Module.plumtoddleAudioState = function() { return ctx.state; };
      }
      return PlumtoddleWeb.audio;
    },

    // The decoded sound at `path`, or a promise of it (null when it cannot be).
    buffer: function(path) {
      var ctx = PlumtoddleWeb.context();
      if (!ctx) return null;
      var b = PlumtoddleWeb.buffers[path];
      if (b !== undefined) return b;
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        // A sound still on its way is decoded when it arrives.
        var coming = PlumtoddleWeb.coming(path, false);
        if (!coming) { console.warn('sound: cannot read ' + path); return null; }
        var later = coming.then(function() {
          delete PlumtoddleWeb.buffers[path];
          return PlumtoddleWeb.buffer(path);
        });
        PlumtoddleWeb.buffers[path] = later;
        return later;
      }
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      var p = ctx.decodeAudioData(copy).then(function(decoded) {
        PlumtoddleWeb.buffers[path] = decoded;
        return decoded;
      }, function() {
        console.warn('sound: cannot decode ' + path);
        PlumtoddleWeb.buffers[path] = null;
        return null;
      });
      PlumtoddleWeb.buffers[path] = p;
      return p;
    },

    // A promise of the arrival of a file still on its way (web_pending_files.h),
    // or null; `wanted`: the game waits for it.
    coming: function(path, wanted) {
      var files = Module.plumtoddleFiles;
      if (!files) return null;
      if (wanted) files.want(path);
      return files.arrival(path);
    },

    start: function(buffer, loop, rate, pan, gainValue) {
      var ctx = PlumtoddleWeb.audio;
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = !!loop;
      source.playbackRate.value = rate > 0 ? rate : 1;
      var gain = ctx.createGain();
      gain.gain.value = gainValue;
      var node = gain;
      if (ctx.createStereoPanner) {
        var panner = ctx.createStereoPanner();
        panner.pan.value = Math.max(-1, Math.min(1, pan));
        gain.connect(panner);
        node = panner;
      }
      source.connect(gain);
      node.connect(ctx.destination);
      source.start();
      return {source: source, gain: gain, base: gainValue};
    },

    startMusic: function() {
      var m = PlumtoddleWeb.music;
      if (!m || m.source || m.paused) return;
      var b = PlumtoddleWeb.buffer(m.path);
      if (!b) return;
      if (b instanceof Promise) {
        b.then(function() { if (PlumtoddleWeb.music === m) PlumtoddleWeb.startMusic(); });
        return;
      }
      m.playing = PlumtoddleWeb.start(b, m.loop, 1, 0, PlumtoddleWeb.musicVolume);
      m.source = m.playing.source;
    },

    stopMusic: function() {
      var m = PlumtoddleWeb.music;
      if (m && m.source) { try { m.source.stop(); } catch (e) {} }
      PlumtoddleWeb.music = null;
    },
  },

  plumtoddle_web_render_text__deps: ['$PlumtoddleWeb', 'malloc'],
  // The layout is measured at `size`; the pixels are drawn `density` times
  // finer (the returned width and height are in pixels, multiples of it).
  plumtoddle_web_render_text: function(fontPath, size, text, r, g, b, density, widthPtr, heightPtr) {
    var family = PlumtoddleWeb.family(UTF8ToString(fontPath));
    var lines = UTF8ToString(text).split('\n');
    if (!PlumtoddleWeb.canvas) PlumtoddleWeb.canvas = document.createElement('canvas');
    var canvas = PlumtoddleWeb.canvas;
    var ctx = canvas.getContext('2d', {willReadFrequently: true});
    var font = size + 'px ' + (family ? '"' + family + '", ' : '') + 'sans-serif';
    ctx.font = font;
    var probe = ctx.measureText('Hg');
    var ascent = Math.ceil(probe.fontBoundingBoxAscent || size * 0.8);
    var descent = Math.ceil(probe.fontBoundingBoxDescent || size * 0.25);
    var lineHeight = ascent + descent;
    var width = 0;
    for (var i = 0; i < lines.length; i++) width = Math.max(width, Math.ceil(ctx.measureText(lines[i]).width));
    var height = lineHeight * lines.length;
    density = Math.max(1, density | 0);
    HEAP32[heightPtr >> 2] = lineHeight * density;
    HEAP32[widthPtr >> 2] = 0;
    if (width <= 0 || height <= 0) return 0;
    canvas.width = width * density;
    canvas.height = height * density;
    ctx = canvas.getContext('2d', {willReadFrequently: true});
    ctx.setTransform(density, 0, 0, density, 0, 0);
    ctx.font = font;  // a resized canvas forgets its state
    ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    ctx.textBaseline = 'alphabetic';
    for (var j = 0; j < lines.length; j++) {
      // Each line is centred, as the desktop's wrapped text is laid out.
      var w = ctx.measureText(lines[j]).width;
      ctx.fillText(lines[j], Math.round((width - w) / 2), ascent + j * lineHeight);
    }
    var data = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
    var out = _malloc(data.length);
    if (!out) return 0;
    HEAPU8.set(data, out);
    HEAP32[widthPtr >> 2] = canvas.width;
    HEAP32[heightPtr >> 2] = canvas.height;
    return out;
  },

  plumtoddle_web_music_play__deps: ['$PlumtoddleWeb'],
  plumtoddle_web_music_play: function(path, loop) {
    PlumtoddleWeb.stopMusic();
    PlumtoddleWeb.music = {path: UTF8ToString(path), loop: !!loop, source: null, paused: false};
    PlumtoddleWeb.startMusic();
  },
  plumtoddle_web_music_stop__deps: ['$PlumtoddleWeb'],
  plumtoddle_web_music_stop: function() { PlumtoddleWeb.stopMusic(); },
  plumtoddle_web_music_pause__deps: ['$PlumtoddleWeb'],
  plumtoddle_web_music_pause: function() {
    var m = PlumtoddleWeb.music;
    if (!m) return;
    m.paused = true;
    if (m.source) { try { m.source.stop(); } catch (e) {} m.source = null; }
  },
  plumtoddle_web_music_resume__deps: ['$PlumtoddleWeb'],
  plumtoddle_web_music_resume: function() {
    var m = PlumtoddleWeb.music;
    if (!m || !m.paused) return;
    m.paused = false;  // music starts again from its beginning
    PlumtoddleWeb.startMusic();
  },
  plumtoddle_web_music_volume__deps: ['$PlumtoddleWeb'],
  plumtoddle_web_music_volume: function(v) {
    PlumtoddleWeb.musicVolume = Math.max(0, Math.min(1, v));
    var m = PlumtoddleWeb.music;
    if (m && m.playing) m.playing.gain.gain.value = PlumtoddleWeb.musicVolume;
  },
  plumtoddle_web_effect_play__deps: ['$PlumtoddleWeb'],
  plumtoddle_web_effect_play: function(path, loop, pitch, pan, gain) {
    var id = PlumtoddleWeb.nextEffect++;
    var name = UTF8ToString(path);
    // A sound still on its way: the game waits for it, and it plays when
    // it has arrived, the game's clock stopped meanwhile.
    var coming = PlumtoddleWeb.coming(name, true);
    var b = PlumtoddleWeb.buffer(name);
    if (!b) return id;
    var asked = PlumtoddleWeb.audio.currentTime;
    var play = function(decoded) {
      // A sound decoded too late for its moment is dropped, not played late.
      if (!decoded || (!coming && PlumtoddleWeb.audio.currentTime - asked > 0.5)) return;
      var e = PlumtoddleWeb.start(decoded, loop, pitch, pan, gain * PlumtoddleWeb.effectsVolume);
      PlumtoddleWeb.effects[id] = e;
      e.source.onended = function() { delete PlumtoddleWeb.effects[id]; };
    };
    if (b instanceof Promise) b.then(play); else play(b);
    return id;
  },
  plumtoddle_web_effects_stop__deps: ['$PlumtoddleWeb'],
  plumtoddle_web_effects_stop: function() {
    for (var id in PlumtoddleWeb.effects) { try { PlumtoddleWeb.effects[id].source.stop(); } catch (e) {} }
    PlumtoddleWeb.effects = {};
  },
  plumtoddle_web_effects_volume__deps: ['$PlumtoddleWeb'],
  plumtoddle_web_effects_volume: function(v) {
    PlumtoddleWeb.effectsVolume = Math.max(0, Math.min(1, v));
    for (var id in PlumtoddleWeb.effects) {
      var e = PlumtoddleWeb.effects[id];
      e.gain.gain.value = e.base * PlumtoddleWeb.effectsVolume;
    }
  },

  plumtoddle_web_language__deps: ['malloc'],
  plumtoddle_web_language: function() {
    var lang = ((navigator.language || 'en') + '').slice(0, 2).toLowerCase();
    var n = lengthBytesUTF8(lang) + 1;
    var p = _malloc(n);
    stringToUTF8(lang, p, n);
    return p;
  },

  plumtoddle_web_open_url__deps: ['$PlumtoddleWeb'],
  plumtoddle_web_open_url: function(url) {
    // Only from a real gesture handled by the game's input in the last
    // second, and while the browser agrees it is one: a driven or
    // scripted tap opens nothing.
    var active = navigator.userActivation ? navigator.userActivation.isActive : true;
    if (!active || performance.now() - PlumtoddleWeb.lastGesture > 1000) return 0;
    // With noopener the browser returns null even when the tab opened.
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    return 1;
  },

  // The page's own storage (web_storage.js) writes what changed.
  plumtoddle_web_sync_files: function() {
    if (Module['plumtoddleStorage']) Module['plumtoddleStorage'].save();
  },

  plumtoddle_web_user_gesture__deps: ['$PlumtoddleWeb'],
  plumtoddle_web_user_gesture: function() {
    PlumtoddleWeb.lastGesture = performance.now();
    // Browsers keep sound off until the page's first touch, click or key.
    var ctx = PlumtoddleWeb.context();
    if (ctx && ctx.state !== 'running') ctx.resume();
  },

  plumtoddle_web_now_ms: function() { return performance.now(); },

  // Anything that can change what the page shows or must draw calls
  // `wake` (a C function of no arguments) as it happens: input, a resize,
  // the tab shown again, a WebGL context given back. Capture listeners on
  // the window see every such event, those aimed at the canvas included.
  plumtoddle_web_wake_on_events: function(wake) {
    var call = function() { {{{ makeDynCall('v', 'wake') }}}(); };
    ['pointerdown', 'pointermove', 'pointerup', 'touchstart', 'touchmove', 'touchend', 'touchcancel',
     'mousedown', 'mousemove', 'mouseup', 'mouseleave', 'keydown', 'keyup', 'resize', 'focus', 'pageshow',
     'visibilitychange', 'orientationchange', 'webglcontextrestored'].forEach(function(name) {
      window.addEventListener(name, call, {capture: true, passive: true});
    });
  },
});
