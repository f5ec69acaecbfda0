// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The web site's tests drive the real page in Debian's Chromium, headless. ctest runs one spec
// file per test (tests/web/CMakeLists.txt); the network is closed, so nothing of Chromium's own
// may reach out.
import {defineConfig} from '@playwright/test';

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
    use: {
        browserName: 'chromium',
        // A click on something that never comes fails within half a minute, by its name, instead
        // of holding the whole test until its timeout.
        actionTimeout: 30_000,
        navigationTimeout: 60_000,
        locale: 'zh-CN',
        // Chromium refuses to run as root with its sandbox on; Playwright turns it off.
        launchOptions: {
            executablePath: process.env.QUENZAL_CHROMIUM ?? '/usr/bin/chromium',
            args: [
                '--disable-background-networking',
                '--disable-component-update',
                '--disable-sync',
                '--no-first-run',
                '--disable-quic',
            ],
        },
    },
});
