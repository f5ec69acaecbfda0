// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Keeps the whole site, so that after the first visit it works with no network. The build writes
// the list of files and names the cache after their contents: a new site takes the old one's
// place whole, at the next visit after it was published.

const CACHE = 'quenzal-@VERSION@';
const FILES = ["@FILES@"];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE)
        .then((cache) => cache.addAll(FILES))
        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names
            .filter((name) => name.startsWith('quenzal-') && name !== CACHE)
            .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
        return;
    // A visit with a query (a shared link) is the same page.
    event.respondWith(caches.open(CACHE)
        .then((cache) => cache.match(request, {ignoreSearch: request.mode === 'navigate'}))
        .then((cached) => cached ?? fetch(request)));
});
