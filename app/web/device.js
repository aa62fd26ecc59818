// The page on a phone or tablet: held upright, the game pauses behind a
// picture of the device turning (#turn) and goes on where it was when turned
// back; the first touch asks for the whole screen and a landscape lock
// (where the browser allows them); the screen is kept awake while the game
// plays and let go when the page is hidden; and the browser's own touch
// gestures (the long-press menu, double-tap zoom, pinch) do nothing.
// window.plumtoddleDevice.gameStarted() is called once the game runs.
(function () {
  'use strict';
  if (location.protocol === 'file:') return;
  var driven = new URLSearchParams(location.search).get('automation') === '1';  // as page.js
  var turn = document.getElementById('turn');
  var upright = window.matchMedia('(orientation: portrait)');
  var running = false;
  var lock = null;        // the screen wake lock while the game plays
  var asked = false;      // a lock request is on its way

  function isUpright() { return !driven && upright.matches; }

  function followShape() {
    var up = isUpright();
    turn.style.display = up ? 'flex' : 'none';
    if (running && window.Module && Module._plumtoddle_web_set_upright) Module._plumtoddle_web_set_upright(up ? 1 : 0);
    followWakeLock();
  }

  // Kept awake while the game plays in sight; the browser lets go of the
  // lock by itself when the page is hidden, and it is asked again on return.
  function followWakeLock() {
    var playing = running && !document.hidden && !isUpright();
    if (!navigator.wakeLock) return;
    if (playing && !lock && !asked) {
      asked = true;
      navigator.wakeLock.request('screen').then(function (sentinel) {
        asked = false;
        lock = sentinel;
        sentinel.addEventListener('release', function () { if (lock === sentinel) lock = null; });
        if (!running || document.hidden || isUpright()) followWakeLock();
      }).catch(function (e) {
        asked = false;
        console.warn('device: the screen cannot be kept awake (' + e.message + ')');
      });
    } else if (!playing && lock) {
      var held = lock;
      lock = null;
      held.release().catch(function () {});
    }
  }

  // The whole screen and landscape, asked at the first touch (browsers
  // allow them only inside a real touch); a refusal changes nothing else.
  function firstTouch(event) {
    if (event.pointerType !== 'touch' || driven) return;
    window.removeEventListener('pointerdown', firstTouch, true);
    var root = document.documentElement;
    var full = root.requestFullscreen ? root.requestFullscreen({ navigationUI: 'hide' }) : null;
    Promise.resolve(full).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      return undefined;
    }).catch(function () { /* not allowed here: the page plays as it is */ });
  }

  if (upright.addEventListener) upright.addEventListener('change', followShape);
  else upright.addListener(followShape);
  window.addEventListener('resize', followShape);
  document.addEventListener('visibilitychange', followWakeLock);
  window.addEventListener('pointerdown', firstTouch, true);
  // The long-press menu, text selection and the double-tap or pinch zoom.
  ['contextmenu', 'selectstart', 'dblclick', 'gesturestart'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  followShape();

  window.plumtoddleDevice = {
    gameStarted: function () {
      running = true;
      followShape();
    },
    // For the tests: whether the screen is being kept awake.
    awake: function () { return !!lock; },
  };
})();
