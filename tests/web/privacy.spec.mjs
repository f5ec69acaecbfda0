// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Private and safe: no request leaves the site's origin, nothing of the answers is kept (no
// storage, and a reload or a way back brings a fresh questionnaire), the page runs no inline
// script under its Content-Security-Policy and breaks none of it, and the console stays quiet.
import {test, expect, openSite, option, fill, openBox, panePage} from './site.mjs';

// What the page holds of the answers: the fields that differ from their first text, the
// options checked, the pane's page and the box open.
const heldAnswers = (tab) => tab.evaluate(() => ({
    fields: [...document.querySelectorAll('input.number')]
        .filter((field) => field.value !== field.defaultValue).map((field) => field.id),
    checked: [...document.querySelectorAll('input[type=radio]:checked')]
        .map((option) => option.id),
    page: document.getElementById('WebBrowser1').dataset.page,
    box: document.querySelector('dialog[open]')?.id ?? null,
}));
const fresh = {fields: [], checked: [], page: 'start.html', box: null};

// Answers as a user gives them: typed, tapped, calculated.
async function answer(tab) {
    await tab.click('#Edit1');
    await tab.press('Control+A');
    await tab.type('150');
    await tab.click(option('Rb12Y'));
    await tab.click(option('Rb20N'));
    await tab.click(option('Rb11Y'));
    await expect.poll(() => panePage(tab)).toBe('x.html');
}

test('nothing leaves the origin, nothing is stored, the policy holds', async ({tab, siteUrl, engine}) => {
    const origin = new URL(siteUrl).origin;
    if (engine !== 'webkit') {
        await tab.addInitScript(() => {
            window.violations = [];
            document.addEventListener('securitypolicyviolation',
                                      (event) => window.violations.push(event.violatedDirective));
        });
    }

    await openSite(tab, siteUrl);
    await tab.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    // A whole visit: answers, a calculation, the error, About, the pane's pages and a reload.
    await answer(tab);
    await tab.click('#Button1');
    await tab.click('#InfoBox .box-ok');
    await tab.evaluate(() => {
        const pane = document.getElementById('WebBrowser1').shadowRoot;
        [...pane.querySelectorAll('a')].find((link) => link.textContent === '回到首页').id = 'Home';
    });
    await tab.click('#WebBrowser1 >>> #Home');
    await fill(tab, '#Edit5', '');
    await tab.click('#Button1');
    await tab.click('#ErrorBox .box-ok');
    await tab.click('#N3 summary');
    await tab.click('#N4');
    await tab.click('#InfoBox .box-ok');
    await tab.reload();
    await tab.waitFor(() => document.documentElement.dataset.ready === 'true');

    // Every address asked for, as the driver saw it where it can, and as the page records it.
    const resources = await tab.evaluate(() => [
        ...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource'),
    ].map((entry) => entry.name));
    // What the browser makes itself (data: and blob: addresses) goes nowhere.
    const requests = [...(tab.requests ?? []), ...resources]
        .filter((url) => !/^(data|blob):/.test(url));
    expect(requests.filter((url) => new URL(url).origin !== origin)).toEqual([]);
    expect(requests.length).toBeGreaterThan(5);

    // No cookies, no storage; the only cache is the service worker's copy of the site's files.
    expect(await tab.cookies()).toEqual([]);
    const stored = await tab.evaluate(async () => ({
        local: localStorage.length,
        session: sessionStorage.length,
        databases: (await indexedDB.databases()).length,
        cached: (await Promise.all((await caches.keys()).map(async (name) =>
            (await (await caches.open(name)).keys()).map((request) => request.url)))).flat(),
        cookie: document.cookie,
    }));
    expect(stored.local).toBe(0);
    expect(stored.session).toBe(0);
    expect(stored.databases).toBe(0);
    expect(stored.cookie).toBe('');
    const files = (await tab.evaluate(() => fetch('sw.js').then((r) => r.text())))
        .match(/const FILES = (\[.*\]);/)[1];
    const expected = JSON.parse(files).map((file) => new URL(file, siteUrl).href);
    expect(stored.cached.sort()).toEqual(expected.sort());

    // The policy is the page's own, with no inline script allowed, and nothing broke it (WebKit
    // says a violation on its console).
    const page = await tab.evaluate(() => ({
        policy: document.querySelector('meta[http-equiv=Content-Security-Policy]').content,
        inline: document.querySelectorAll('script:not([src])').length,
        violations: window.violations ?? [],
    }));
    expect(page.policy).toContain("default-src 'self'");
    expect(page.policy).not.toContain('unsafe-inline');
    expect(page.policy).not.toContain("'unsafe-eval'");
    // Pictures from the site, and the result's picture that 分享 draws, nothing else.
    expect(page.policy).toContain("img-src 'self' blob:;");
    expect(page.inline).toBe(0);
    expect(page.violations).toEqual([]);
    expect(tab.messages).toEqual([]);
});

test('a reload or a way back brings a fresh questionnaire', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    const length = await tab.evaluate(() => history.length);
    await answer(tab);
    expect((await heldAnswers(tab)).checked).toEqual(['Rb11Y', 'Rb12Y', 'Rb20N']);
    // Answers add nothing to the session's history.
    expect(await tab.evaluate(() => history.length)).toBe(length);

    await tab.reload();
    await tab.waitFor(() => document.documentElement.dataset.ready === 'true');
    expect(await heldAnswers(tab)).toEqual(fresh);

    // Away to another page and back, with the result box open: nothing comes back, whether the
    // browser keeps the page in memory or loads it again.
    await answer(tab);
    await tab.click('#Button1');
    await expect.poll(() => openBox(tab).then((box) => box?.id)).toBe('InfoBox');
    await tab.goto(new URL('pages/start.html', siteUrl).href);
    await tab.evaluate(() => history.back());
    await tab.waitFor(() => document.documentElement?.dataset.ready === 'true' &&
                            document.getElementById('WebBrowser1').dataset.page === 'start.html');
    expect(await heldAnswers(tab)).toEqual(fresh);
});

test('every file is served with its type', async ({siteUrl, engine}) => {
    test.skip(engine !== 'chromium', 'the host\'s part, the same for every engine');
    const sw = await (await fetch(new URL('sw.js', siteUrl))).text();
    const files = JSON.parse(sw.match(/const FILES = (\[.*\]);/)[1]);
    const types = {
        html: 'text/html', js: 'text/javascript', css: 'text/css', wasm: 'application/wasm',
        webmanifest: 'application/manifest+json', png: 'image/png',
    };
    for (const file of files.filter((name) => name !== './')) {
        const response = await fetch(new URL(file, siteUrl));
        expect(response.status, file).toBe(200);
        const type = response.headers.get('content-type').split(';')[0];
        expect(type, file).toBe(types[file.slice(file.lastIndexOf('.') + 1)]);
    }
});

test('the manifest makes the site installable', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    const manifest = await tab.evaluate(async () => {
        const link = document.querySelector('link[rel=manifest]');
        return (await fetch(link.href)).json();
    });
    expect(manifest.name).toBe('Quenzal');
    expect(manifest.display).toBe('standalone');
    expect(manifest.start_url).toBe('./');
    const sizes = manifest.icons.map((icon) => icon.sizes);
    expect(sizes).toContain('512x512');
    for (const icon of manifest.icons) {
        const response = await fetch(new URL(icon.src, siteUrl));
        expect(response.headers.get('content-type')).toBe('image/png');
    }
});
