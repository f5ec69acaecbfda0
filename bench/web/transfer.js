// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT
//
// The bytes a first visit costs, as Chromium's network log counts them: every response the page,
// its workers and its service worker received over the network (headers and the gzip-compressed
// bodies the server sends), until the service worker is ready and the network has been quiet
// for a second. Chromium is also asked for the manifest and checks whether the site can be
// installed, which fetches the icon it would show, as it does when it offers to install a site.
// The log leaves out the body of the service worker's script: where the server sent more for a
// path than the log shows, the server's count stands.

import {openTab} from './chromium.js';
import {setTimeout as sleep} from 'node:timers/promises';

export async function measureTransfer(cdp, server) {
  const url = server.url;
  const sentBefore = server.sent.length;
  const tab = await openTab(cdp);
  const requests = new Map();
  const inFlight = new Set();
  let lastActivity = Date.now();
  const key = (sessionId, requestId) => `${sessionId}/${requestId}`;
  const listening = [
    cdp.on('Network.requestWillBeSent', ({requestId, request}, sessionId) => {
      const id = key(sessionId, requestId);
      if (!requests.has(id)) requests.set(id, {url: request.url, bytes: 0});
      inFlight.add(id);
      lastActivity = Date.now();
    }),
    cdp.on('Network.responseReceived', ({requestId, response}, sessionId) => {
      const request = requests.get(key(sessionId, requestId));
      if (!request) return;
      request.status = response.status;
      // Answered by the service worker or a cache: the bytes, if any, are counted where they
      // came over the network (the worker's own fetch).
      request.local = response.fromServiceWorker || response.fromDiskCache ||
        response.fromPrefetchCache || false;
    }),
    cdp.on('Network.loadingFinished', ({requestId, encodedDataLength}, sessionId) => {
      const id = key(sessionId, requestId);
      const request = requests.get(id);
      if (request) request.bytes = encodedDataLength;
      inFlight.delete(id);
      lastActivity = Date.now();
    }),
    cdp.on('Network.loadingFailed', ({requestId, errorText}, sessionId) => {
      const id = key(sessionId, requestId);
      const request = requests.get(id);
      if (request) request.failed = errorText;
      inFlight.delete(id);
      lastActivity = Date.now();
    }),
    // Workers, the service worker among them, start paused until their network log is on.
    cdp.on('Target.attachedToTarget', async ({sessionId, waitingForDebugger}) => {
      // Sent together: a paused worker answers Network.enable only once it runs, and the
      // protocol handles the two in order.
      const logging = cdp.send('Network.enable', {}, sessionId).catch(() => {});
      if (waitingForDebugger) await cdp.send('Runtime.runIfWaitingForDebugger', {}, sessionId).catch(() => {});
      await logging;
    }),
  ];
  try {
    await tab.send('Network.enable');
    await tab.send('Target.setAutoAttach', {autoAttach: true, waitForDebuggerOnStart: true, flatten: true});
    await tab.load(url);
    await tab.send('Page.getAppManifest').catch(() => {});
    await tab.send('Page.getInstallabilityErrors').catch(() => {});
    await tab.evaluate(`(async () => {
      await new Promise((done) => setTimeout(done, 1000));
      const registration = await navigator.serviceWorker?.getRegistration();
      if (registration) await Promise.race([navigator.serviceWorker.ready,
        new Promise((done) => setTimeout(done, 20000))]);
    })()`);
    const deadline = Date.now() + 30000;
    while ((inFlight.size > 0 || Date.now() - lastActivity < 1000) && Date.now() < deadline) {
      await sleep(100);
    }
  } finally {
    for (const stop of listening) stop();
    await tab.close();
  }
  const origin = new URL(url).origin;
  const fetched = [...requests.values()].filter((request) => !request.local && /^https?:/.test(request.url));
  const logged = bytesByPath(fetched.map((request) => ({path: new URL(request.url).pathname, bytes: request.bytes})));
  const sent = bytesByPath(server.sent.slice(sentBefore));
  const unlogged = new Map([...sent].filter(([path, bytes]) => bytes > (logged.get(path) ?? 0))
    .map(([path, bytes]) => [path, bytes - (logged.get(path) ?? 0)]));
  const sum = (sums) => [...sums.values()].reduce((total, bytes) => total + bytes, 0);
  return {
    bytes: sum(logged) + sum(unlogged),
    logged,
    unlogged,
    responses: fetched.length,
    failed: fetched.filter((request) => request.failed || request.status >= 400)
      .map((request) => `${new URL(request.url).pathname} (${request.failed ?? request.status})`),
    elsewhere: fetched.filter((request) => new URL(request.url).origin !== origin).map((request) => request.url),
  };
}

// Bytes summed by path: a file fetched twice (by the page, then revalidated by the service
// worker) counts twice.
function bytesByPath(responses) {
  const sums = new Map();
  for (const {path, bytes} of responses) sums.set(path, (sums.get(path) ?? 0) + bytes);
  return sums;
}
