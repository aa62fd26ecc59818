// The page's offline copy, kept by its service worker (sw.js, made from
// service_worker.js). window.plumtoddleOffline:
//   launch()   a promise, settled before the game starts: when a newer build
//              has been installed and this is the only page of the game open,
//              the page reloads once as that build, whole
//   keep()     registers the worker (after the first visit's downloads, so
//              that it finds them in the browser's cache instead of fetching
//              them again); on later visits it also looks for a newer build
//   state()    'none' | 'installing' | 'ready' (the offline copy is complete)
//              | 'failed' (this browser cannot keep one, or it failed)
(function () {
  'use strict';
  var workers = navigator.serviceWorker;
  // Service workers live only on https and on the machine's own address.
  var usable = !!workers && window.isSecureContext;
  var state = 'none';

  function ask(worker, message) {
    return new Promise(function (resolve) {
      var channel = function (event) {
        if (event.data && event.data.type === message.type) {
          workers.removeEventListener('message', channel);
          resolve(event.data);
        }
      };
      workers.addEventListener('message', channel);
      worker.postMessage(message);
      setTimeout(function () { resolve(null); }, 3000);  // a worker that does not answer
    });
  }

  function launch() {
    if (!usable || !workers.controller) return Promise.resolve();
    return workers.getRegistration().then(function (registration) {
      var waiting = registration && registration.waiting;
      // This launch is the reload for a build already: never a loop.
      var reloaded = sessionStorage.getItem('plumtoddle-taken');
      sessionStorage.removeItem('plumtoddle-taken');
      if (!waiting || reloaded) return undefined;
      return ask(waiting, { type: 'launch' }).then(function (answer) {
        if (!answer || !answer.taken) return undefined;
        sessionStorage.setItem('plumtoddle-taken', '1');
        return new Promise(function () {
          workers.addEventListener('controllerchange', function () { location.reload(); });
          setTimeout(function () { location.reload(); }, 3000);
        });
      });
    }).catch(function (e) { console.warn('offline: cannot look for a newer build (' + e + ')'); });
  }

  function keep() {
    if (!usable) { state = 'failed'; return; }
    state = 'installing';
    workers.register('sw.js').then(function (registration) {
      var follow = function (worker) {
        if (!worker) return;
        worker.addEventListener('statechange', function () {
          if (worker.state === 'activated' || worker.state === 'installed') state = 'ready';
          if (worker.state === 'redundant' && state !== 'ready') {
            state = 'failed';
            console.warn('offline: this build could not be kept for playing offline');
          }
        });
      };
      if (registration.active && !registration.installing) state = 'ready';
      follow(registration.installing);
      registration.addEventListener('updatefound', function () { follow(registration.installing); });
    }).catch(function (e) {
      state = 'failed';
      console.warn('offline: cannot keep the game for playing offline (' + e + ')');
    });
  }

  window.plumtoddleOffline = {
    launch: launch,
    keep: keep,
    state: function () { return state; },
  };
})();
