// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT
//
// Lighthouse's four categories in its default, mobile, configuration: a phone's screen and
// simulated slow-4G throttling computed from the observed load, so the loopback network's speed
// does not flatter the figures. Lighthouse drives the given Chromium over its debugging port.

import lighthouse from 'lighthouse';

export const categories = ['performance', 'accessibility', 'best-practices', 'seo'];

// The timings the performance score is made of, as Lighthouse simulates them for a phone.
export const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
  'cumulative-layout-shift', 'speed-index'];

export async function runLighthouse(port, url) {
  const {lhr} = await lighthouse(url, {
    port,
    logLevel: 'error',
    output: 'json',
    onlyCategories: categories,
    enableErrorReporting: false,
  });
  if (lhr.runtimeError) throw new Error(`lighthouse: ${lhr.runtimeError.message}`);
  const scores = Object.fromEntries(categories
    .map((id) => [id, Math.round(lhr.categories[id].score * 100)]));
  // What cost points, so that a figure under 100 says why: the scored audits that fell short.
  const scored = new Set(categories.flatMap((id) => lhr.categories[id].auditRefs
    .filter((ref) => ref.weight > 0).map((ref) => ref.id)));
  const failed = [...scored].filter((id) => lhr.audits[id].score !== null && lhr.audits[id].score < 0.9);
  const requests = lhr.audits['network-requests']?.details?.items?.map((item) => item.url) ?? [];
  const timings = Object.fromEntries(metrics.map((id) => [id, lhr.audits[id].numericValue]));
  return {scores, timings, failed, requests, warnings: lhr.runWarnings};
}
