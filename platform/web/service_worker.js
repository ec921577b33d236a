// Keeps the whole site for offline play from the first visit on, and answers the site's
// requests from that copy. make_worker.py puts before this, in strict mode, VERSION and
// FILES: every file of the site with the hash of its contents.
//
// Each version keeps its own cache. A new version is fetched whole into its cache while the
// old one goes on serving; it takes over only once no page of the old version is open (it
// never skips waiting), and only then is the old cache deleted. So a page gets all its
// files from one version.

const OURS = "lanzette " + self.registration.scope + " ";
const CACHE = OURS + VERSION;

self.addEventListener("install", event => {
  // Past the browser's HTTP cache, and each file checked against its hash: a file of another
  // version (a site being copied to its host) fails the install, its cache goes, and the old
  // version stays.
  const requests = Object.entries(FILES).map(
    ([file, hash]) => new Request(file, { cache: "no-cache", integrity: hash }));
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(requests))
    .catch(failed => caches.delete(CACHE).then(() => { throw failed; })));
});

self.addEventListener("activate", event => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(OURS) && name !== CACHE) await caches.delete(name);
    // No page of an older version is open by now. A page of the first visit, which came
    // without a worker, is served from here on: the music it has not fetched yet comes from
    // the copy, also offline.
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", event => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== location.origin) return;
  // The folder's own address is its index.html; a query (?lang=en) is the page's alone.
  if (url.pathname.endsWith("/")) url.pathname += "index.html";
  event.respondWith(caches.open(CACHE)
    .then(cache => cache.match(url.href, { ignoreSearch: true }))
    .then(kept => kept || fetch(event.request)));
});
