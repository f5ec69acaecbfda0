// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT
//
// The page's main thread during a first visit, from Chromium's trace: its work before the first
// contentful paint and after it until the page is ready, the longest task after it, and the
// blocking time those tasks would make on a phone four times slower (Lighthouse's multiplier:
// each task's excess over 50 ms), which is what its total blocking time is made of. Each visit in
// a fresh browser context on a phone-sized screen; the page is ready when <html> carries
// data-ready (at once for a page without script) and its first contentful paint is known.

import {openTab} from './chromium.js';
import {setTimeout as sleep} from 'node:timers/promises';

const categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'loading',
  'blink.user_timing', 'toplevel'];

const ready = `new Promise((done) => {
  const start = performance.now();
  let painted = false;
  new PerformanceObserver((list) => {
    painted ||= list.getEntriesByName('first-contentful-paint').length > 0;
  }).observe({type: 'paint', buffered: true});
  const check = () => {
    const loaded = document.documentElement.dataset.ready || !document.querySelector('script');
    if ((painted && loaded) || performance.now() - start > 15000) done();
    else setTimeout(check, 10);
  };
  check();
})`;

async function traceVisit(cdp, url) {
  const events = [];
  const stopCollecting = cdp.on('Tracing.dataCollected', ({value}) => events.push(...value));
  let stopComplete;
  const complete = new Promise((done) => { stopComplete = cdp.on('Tracing.tracingComplete', done); });
  const tab = await openTab(cdp);
  try {
    await cdp.send('Tracing.start', {traceConfig: {includedCategories: categories},
      transferMode: 'ReportEvents'});
    await tab.load(url);
    await tab.evaluate(ready);
    // The frame that follows the last piece of work, and the paint's report reaching the trace.
    await sleep(500);
    await cdp.send('Tracing.end');
    await complete;
  } finally {
    stopCollecting();
    stopComplete();
    await tab.close();
  }
  return events;
}

// One visit's figures, in milliseconds.
export function mainThreadFigures(events, url) {
  const navigation = events.find((event) => event.name === 'navigationStart' &&
    event.args?.data?.documentLoaderURL === url);
  if (!navigation) throw new Error(`main thread: no navigation to ${url} in the trace`);
  const {pid, tid, ts: start} = navigation;
  const paint = events.find((event) => event.name === 'firstContentfulPaint' && event.pid === pid);
  if (!paint) throw new Error(`main thread: no first contentful paint of ${url} in the trace`);
  const tasks = events.filter((event) => event.pid === pid && event.tid === tid && event.ph === 'X' &&
    event.name === 'ThreadControllerImpl::RunTask' && event.ts >= start)
    .map((event) => ({at: event.ts, ms: event.dur / 1000}));
  const before = tasks.filter((task) => task.at < paint.ts);
  const after = tasks.filter((task) => task.at >= paint.ts);
  const sum = (list) => list.reduce((total, task) => total + task.ms, 0);
  return {
    firstPaint: (paint.ts - start) / 1000,
    before: sum(before),
    after: sum(after),
    longest: Math.max(0, ...after.map((task) => task.ms)),
    blocking: after.reduce((total, task) => total + Math.max(0, 4 * task.ms - 50), 0),
  };
}

export async function measureMainThread(cdp, url, rounds) {
  const visits = [];
  for (let round = 0; round < rounds; round++) visits.push(mainThreadFigures(await traceVisit(cdp, url), url));
  return visits;
}
