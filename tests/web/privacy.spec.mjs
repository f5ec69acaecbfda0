// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Private and safe: no request leaves the site's origin, nothing of the answers is stored, the
// page runs no inline script under its Content-Security-Policy and breaks none of it, and the
// console stays quiet.
import {test, expect, openSite} from './site.mjs';

test('nothing leaves the origin, nothing is stored, the policy holds', async ({page, context, siteUrl}) => {
    const origin = new URL(siteUrl).origin;
    const requests = [];
    context.on('request', (request) => requests.push(request.url()));
    const messages = [];
    page.on('console', (message) => {
        if (['error', 'warning'].includes(message.type()))
            messages.push(message.text());
    });
    page.on('pageerror', (error) => messages.push(error.message));
    await page.addInitScript(() => {
        window.violations = [];
        document.addEventListener('securitypolicyviolation',
                                  (event) => window.violations.push(event.violatedDirective));
    });

    await openSite(page, siteUrl);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // A whole visit: answers, a calculation, the error, About, the pane's pages and a reload.
    await page.locator('#Edit1').fill('150');
    await page.locator('label:has(#Rb12Y)').click();
    await page.locator('label:has(#Rb11Y)').click();
    await page.locator('#Button1').click();
    await page.locator('#InfoBox .box-ok').click();
    await page.locator('#WebBrowser1').getByRole('link', {name: '回到首页'}).click();
    await page.locator('#Edit5').fill('');
    await page.locator('#Button1').click();
    await page.locator('#ErrorBox .box-ok').click();
    await page.locator('#N3 summary').click();
    await page.locator('#N4').click();
    await page.locator('#InfoBox .box-ok').click();
    await page.reload();
    await expect(page.locator('html[data-ready=true]')).toHaveCount(1);

    expect(requests.filter((url) => new URL(url).origin !== origin)).toEqual([]);
    expect(requests.length).toBeGreaterThan(5);

    // No cookies, no storage; the only cache is the service worker's copy of the site's files.
    expect(await context.cookies()).toEqual([]);
    const stored = await page.evaluate(async () => ({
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
    const files = (await page.evaluate(() => fetch('sw.js').then((r) => r.text())))
        .match(/const FILES = (\[.*\]);/)[1];
    const expected = JSON.parse(files).map((file) => new URL(file, siteUrl).href);
    expect(stored.cached.sort()).toEqual(expected.sort());

    // The policy is the page's own, with no inline script allowed, and nothing broke it.
    const policy = await page.locator('meta[http-equiv=Content-Security-Policy]')
        .getAttribute('content');
    expect(policy).toContain("default-src 'self'");
    expect(policy).not.toContain('unsafe-inline');
    expect(policy).not.toContain("'unsafe-eval'");
    expect(await page.locator('script:not([src])').count()).toBe(0);
    expect(await page.evaluate(() => window.violations)).toEqual([]);
    expect(messages).toEqual([]);
});

test('every file is served with its type', async ({page, siteUrl}) => {
    await openSite(page, siteUrl);
    const files = JSON.parse((await page.evaluate(() => fetch('sw.js').then((r) => r.text())))
        .match(/const FILES = (\[.*\]);/)[1]);
    const types = {
        html: 'text/html', js: 'text/javascript', css: 'text/css', wasm: 'application/wasm',
        webmanifest: 'application/manifest+json', png: 'image/png',
    };
    for (const file of files.filter((name) => name !== './')) {
        const response = await page.request.get(new URL(file, siteUrl).href);
        expect(response.status(), file).toBe(200);
        const type = response.headers()['content-type'].split(';')[0];
        expect(type, file).toBe(types[file.slice(file.lastIndexOf('.') + 1)]);
    }
});

test('the manifest makes the site installable', async ({page, siteUrl}) => {
    await openSite(page, siteUrl);
    const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel=manifest]');
        return (await fetch(link.href)).json();
    });
    expect(manifest.name).toBe('Quenzal');
    expect(manifest.display).toBe('standalone');
    expect(manifest.start_url).toBe('./');
    const sizes = manifest.icons.map((icon) => icon.sizes);
    expect(sizes).toContain('512x512');
    for (const icon of manifest.icons) {
        const response = await page.request.get(new URL(icon.src, siteUrl).href);
        expect(response.headers()['content-type']).toBe('image/png');
    }
});
