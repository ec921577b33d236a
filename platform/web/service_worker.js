"use strict";
// Keeps a copy of every file of the site that the page fetched, so that the game starts
// without a connection once it has been loaded. With a connection the files come fresh
// from the server, so a new version never mixes with an old one.

const CACHE = "lanzette";

self.addEventListener("install", () => self.skipWaiting());
self.addEventListener("activate", event => event.waitUntil(self.clients.claim()));

// The files fetched before this worker took charge, which the page sends once it has.
self.addEventListener("message", event => {
  if (Array.isArray(event.data.keep))
    event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(event.data.keep)));
});

self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (offline) {
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw offline;
    }
  })());
});
