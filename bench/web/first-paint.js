// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT
//
// First contentful paint of the site against that of a plain page with the same captions, the
// two loaded by turns in the same Chromium, each in a fresh browser context (a first visit:
// nothing cached, no service worker), on a phone-sized screen. The ratio is taken within each
// round, under the same load.

import {openTab} from './chromium.js';

const firstContentfulPaint = `new Promise((done) => {
  new PerformanceObserver((list) => {
    const entry = list.getEntriesByName('first-contentful-paint')[0];
    if (entry) done(entry.startTime);
  }).observe({type: 'paint', buffered: true});
  setTimeout(() => done(null), 15000);
})`;

async function firstPaint(cdp, url) {
  const tab = await openTab(cdp);
  try {
    await tab.load(url);
    return await tab.evaluate(firstContentfulPaint);
  } finally {
    await tab.close();
  }
}

export async function measureFirstPaint(cdp, siteUrl, plainUrl, rounds) {
  const site = [];
  const plain = [];
  const ratios = [];
  for (let round = 0; round < rounds; round++) {
    let siteTime;
    let plainTime;
    if (round % 2 === 0) {
      siteTime = await firstPaint(cdp, siteUrl);
      plainTime = await firstPaint(cdp, plainUrl);
    } else {
      plainTime = await firstPaint(cdp, plainUrl);
      siteTime = await firstPaint(cdp, siteUrl);
    }
    if (siteTime === null || plainTime === null) continue;
    site.push(siteTime);
    plain.push(plainTime);
    ratios.push(siteTime / plainTime);
  }
  return {ratios, site, plain};
}
