// The page's offline copy. The build writes this file as sw.js with, in
// front of it, the build's list of files:
//   self.PLUMTODDLE_OFFLINE = {build: "<id>", files: {"page.js": {bytes, sha256}, ...}}
// (make_offline_list.mjs). Each build's files live in a cache named by the
// build. Installing a build downloads all of its files (a language pack only
// when the build before had it: the languages played) and checks each one's
// size and hash: one that fails leaves the build uninstalled and the working
// copy as it was. A new build waits while a page of the old one is open, so
// a page never mixes the files of two builds; the page asks for it at its
// next launch (when it is the only one open). Activating a build deletes
// every other build's cache.
'use strict';

const OFFLINE = self.PLUMTODDLE_OFFLINE;
const PREFIX = 'plumtoddle-';
const CACHE = PREFIX + OFFLINE.build;
const scope = new URL(self.registration.scope);

// The file name of a request inside the page's folder ("" for the folder
// itself), or null for any other address.
function fileOf(request) {
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  return decodeURIComponent(url.pathname.slice(scope.pathname.length));
}

async function sha256Hex(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// The build's own copy of `name` from the network, checked; throws when it
// cannot be had whole.
async function download(name) {
  const want = OFFLINE.files[name];
  const response = await fetch(new URL(name, scope), { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: the server answered ${response.status}`);
  const body = await response.arrayBuffer();
  if (body.byteLength !== want.bytes || (await sha256Hex(body)) !== want.sha256) {
    throw new Error(`${name}: not this build's file (cut short, or of another build)`);
  }
  const headers = new Headers(response.headers);
  headers.delete('Content-Encoding');
  headers.delete('Content-Length');
  return new Response(body, { status: 200, headers });
}

// The language packs that an older build has kept: the languages played.
async function languagesPlayed() {
  const names = new Set();
  for (const key of await caches.keys()) {
    if (!key.startsWith(PREFIX) || key === CACHE) continue;
    const cache = await caches.open(key);
    for (const request of await cache.keys()) {
      const name = fileOf(request);
      if (name && name.startsWith('lang/') && OFFLINE.files[name]) names.add(name);
    }
  }
  return names;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(OFFLINE.files).filter((n) => !n.startsWith('lang/'));
    for (const n of await languagesPlayed()) names.push(n);
    // Everything is downloaded and checked before anything is stored: a
    // failure leaves no half of this build behind.
    const responses = [];
    for (const name of names) responses.push([name, await download(name)]);
    const cache = await caches.open(CACHE);
    for (const [name, response] of responses) await cache.put(new URL(name, scope), response);
    await cache.put(new URL('./', scope), (await cache.match(new URL('index.html', scope))).clone());
  })().catch(async (e) => {
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) if (key.startsWith(PREFIX) && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

// The page's launch: a build waiting to be taken is taken when no other
// page of the game is open (one that is would mix two builds).
self.addEventListener('message', (event) => {
  if (!event.data || event.data.type !== 'launch') return;
  event.waitUntil((async () => {
    const open = await self.clients.matchAll({ type: 'window' });
    const alone = open.length <= 1;
    if (alone) await self.skipWaiting();
    event.source.postMessage({ type: 'launch', taken: alone });
  })());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = fileOf(event.request);
  if (name === null) return;
  // The page itself, whatever its address's settings (?automation=1).
  const file = name === '' ? 'index.html' : name;
  if (!OFFLINE.files[file]) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(new URL(file, scope));
    if (kept) return kept;
    // A file not kept yet (a language pack played for the first time):
    // this build's copy, checked, then kept.
    try {
      const response = await download(file);
      await cache.put(new URL(file, scope), response.clone());
      return response;
    } catch (e) {
      return new Response(`${e.message}\n`, { status: 503, headers: { 'Content-Type': 'text/plain' } });
    }
  })());
});
