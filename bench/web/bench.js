// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT
//
// The web site's benchmarks: Lighthouse, the bytes of a first visit, first paint against a plain
// page of the same captions, and the page's main-thread work during a first visit. They print
// figures and judge nothing.
//
// usage: node bench/web/bench.js SITE-DIR [UNIT1-UI]
//   LIGHTHOUSE_RUNS      Lighthouse runs, the median printed (default 3)
//   FIRST_PAINT_ROUNDS   rounds of the first-paint comparison (default 15)
//   MAIN_THREAD_ROUNDS   traced first visits, the medians printed (default 5)
//   CHROME_PATH          the browser (default Debian's /usr/bin/chromium)

import {mkdtemp, readdir, rm, stat, writeFile} from 'node:fs/promises';
import {loadavg, tmpdir} from 'node:os';
import {join, relative} from 'node:path';
import {fileURLToPath} from 'node:url';
import {captionsPage, readCaptions} from './captions.js';
import {launchChromium} from './chromium.js';
import {measureFirstPaint} from './first-paint.js';
import {categories, metrics, runLighthouse} from './lighthouse.js';
import {measureMainThread} from './main-thread.js';
import {serve} from '../../tools/web/serve.mjs';
import {measureTransfer} from './transfer.js';

const [siteDir, uiFile = fileURLToPath(new URL('../../src/window/Unit1.ui', import.meta.url))] = process.argv.slice(2);
const lighthouseRuns = Number(process.env.LIGHTHOUSE_RUNS || 3);
const firstPaintRounds = Number(process.env.FIRST_PAINT_ROUNDS || 15);
const mainThreadRounds = Number(process.env.MAIN_THREAD_ROUNDS || 5);

if (!siteDir) {
  console.error('usage: node bench/web/bench.js SITE-DIR [UNIT1-UI]');
  process.exit(2);
}
if (!(await stat(join(siteDir, 'index.html')).catch(() => null))) {
  console.log(`web: skipped, no site in ${siteDir} (make web-site builds it)`);
  process.exit(0);
}

const load = () => loadavg().map((value) => value.toFixed(1)).join(' ');
console.log(`web: ${siteDir}, load average ${load()}`);

const plainDir = await mkdtemp(join(tmpdir(), 'quenzal-bench-plain-'));
await writeFile(join(plainDir, 'index.html'), captionsPage(await readCaptions(uiFile)));
const site = await serve(siteDir);
const plain = await serve(plainDir);

try {
  // Lighthouse in a Chromium of its own, so that nothing of the other measurements is attached.
  const lighthouseBrowser = await launchChromium();
  const runs = [];
  try {
    const port = await lighthouseBrowser.port();
    for (let run = 0; run < lighthouseRuns; run++) runs.push(await runLighthouse(port, site.url));
  } finally {
    await lighthouseBrowser.close();
  }
  reportLighthouse(runs);
  console.log(`  load average ${load()}`);

  const browser = await launchChromium();
  try {
    const transfer = await measureTransfer(browser.cdp, site);
    await reportTransfer(transfer, runs);
    reportFirstPaint(await measureFirstPaint(browser.cdp, site.url, plain.url, firstPaintRounds));
    console.log(`  load average ${load()}`);
    reportMainThread(await measureMainThread(browser.cdp, site.url, mainThreadRounds));
    console.log(`  load average ${load()}`);
  } finally {
    await browser.close();
  }
} finally {
  await site.close();
  await plain.close();
  await rm(plainDir, {recursive: true, force: true});
  console.log(`web: load average at the end ${load()}`);
}

function reportLighthouse(runs) {
  const score = (id) => median(runs.map((run) => run.scores[id]));
  console.log(`web lighthouse: performance ${score('performance')}, accessibility ${score('accessibility')}, ` +
    `best practices ${score('best-practices')}, seo ${score('seo')}`);
  const each = runs.map((run) => categories.map((id) => run.scores[id]).join('/'));
  console.log(`  runs (performance/accessibility/best practices/seo): ${each.join(', ')}`);
  const timing = (id) => median(runs.map((run) => run.timings[id]));
  console.log(`  simulated phone, medians: ${metrics.map((id) => `${id} ` +
    (id === 'cumulative-layout-shift' ? timing(id).toFixed(3) : `${Math.round(timing(id))} ms`)).join(', ')}`);
  const failed = new Set(runs.flatMap((run) => run.failed));
  if (failed.size) console.log(`  audits that cost points: ${[...failed].join(', ')}`);
  for (const warning of new Set(runs.flatMap((run) => run.warnings))) console.log(`  lighthouse warns: ${warning}`);
}

async function reportTransfer(transfer, lighthouseRuns) {
  const kilobytes = (bytes) => (bytes / 1024).toFixed(1);
  const list = (sums) => [...sums].sort((a, b) => b[1] - a[1])
    .map(([path, bytes]) => `${path} ${kilobytes(bytes)}`).join(', ');
  console.log(`web transfer: ${kilobytes(transfer.bytes)} KB`);
  console.log(`  Chromium's network log, ${transfer.responses} responses, headers included, ` +
    `KB by path: ${list(transfer.logged)}`);
  console.log(`  not in the log, from the server's count: ${list(transfer.unlogged) || 'nothing'}`);
  if (transfer.failed.length) console.log(`  failed: ${transfer.failed.join(', ')}`);
  const fetched = new Set([...transfer.logged.keys()]
    .map((path) => decodeURIComponent(path).replace(/\/$/, '/index.html')));
  const unfetched = (await listFiles(siteDir)).filter((file) => !fetched.has('/' + file));
  console.log(`  site files the visit did not fetch: ${unfetched.join(', ') || 'none'}`);
  const origin = new URL(site.url).origin;
  const elsewhere = new Set([...transfer.elsewhere, ...lighthouseRuns.flatMap((run) => run.requests)
    .filter((url) => /^https?:/.test(url) && new URL(url).origin !== origin)]);
  console.log(`  requests to other origins: ${[...elsewhere].join(', ') || 'none'}`);
}

function reportFirstPaint({ratios, site, plain}) {
  const ms = (values) => `${median(values).toFixed(1)} ms`;
  console.log(`web first-paint ratio: ${median(ratios).toFixed(2)}`);
  console.log(`  first contentful paint, medians of ${ratios.length} rounds: site ${ms(site)}, ` +
    `captions page ${ms(plain)}; ratios from ${Math.min(...ratios).toFixed(2)} to ${Math.max(...ratios).toFixed(2)}`);
}

function reportMainThread(visits) {
  const ms = (id) => `${median(visits.map((visit) => visit[id])).toFixed(1)} ms`;
  console.log(`web main thread, medians of ${visits.length} traced first visits: ` +
    `before the first contentful paint ${ms('before')} (paint at ${ms('firstPaint')}), ` +
    `after it until ready ${ms('after')}, longest task after it ${ms('longest')}`);
  console.log(`  blocking time at a 4× slower CPU (each task's excess over 50 ms, after the paint): ` +
    `${ms('blocking')}; each visit: ${visits.map((visit) => Math.round(visit.blocking)).join(', ')}`);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function listFiles(dir) {
  const entries = await readdir(dir, {recursive: true, withFileTypes: true});
  return entries.filter((entry) => entry.isFile())
    .map((entry) => relative(dir, join(entry.parentPath ?? entry.path, entry.name))).sort();
}
