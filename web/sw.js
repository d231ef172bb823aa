// Keeps the game for offline play: every file of the page is cached at
// install; requests are answered from the cache first. A new build has a
// new VERSION (scripts/web.sh writes it), which replaces the old cache.
'use strict';
const VERSION = 'dev';
const CACHE = 'tread-' + VERSION;
const FILES = ['./', 'index.html', 'page.js', 'tread.js', 'tread.wasm', 'tread.data', 'manifest.webmanifest',
               'icons/tread-128.png', 'icons/tread-256.png', 'icons/tread-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('tread-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The page's address carries options (?level=5): the same files answer.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
