// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The web site's tests: each spec file runs in the three engines, one project each (engines.mjs
// drives them). ctest runs a group of spec files in one engine per test
// (tests/web/CMakeLists.txt), each in a display of its own; the network is closed, so nothing of
// the browsers' own may reach out.
import {defineConfig} from '@playwright/test';
import {engines} from './engines.mjs';

export default defineConfig({
    testDir: '.',
    testMatch: '*.spec.mjs',
    outputDir: process.env.QUENZAL_WEB_RESULTS ?? 'results',
    workers: 1,
    // One more try for a test that fails: Playwright then prints it as flaky, by name, so a race
    // is seen without stopping the whole suite; a fault fails both tries.
    retries: 1,
    timeout: 600_000,
    expect: {timeout: 10_000},
    reporter: [['list']],
    projects: engines.map((engine) => ({name: engine, use: {engine}})),
});
