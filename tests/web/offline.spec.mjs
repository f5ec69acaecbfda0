// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// After one visit the site works with no network: it reloads, calculates and shows its pages,
// served by its service worker alone (the browser's HTTP cache is emptied first, so that it
// cannot stand in for a file the worker forgot).
import {test, expect, openSite, panePage, option, fill, openBox} from './site.mjs';

test('after one visit the site works offline', async ({tab, site}) => {
    await openSite(tab, site.url);
    // The service worker has cached the site and controls the page.
    await tab.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await expect.poll(() => tab.evaluate(() => navigator.serviceWorker.controller !== null))
        .toBe(true);

    await site.clearHttpCache(tab);
    await site.cut();
    try {
        await tab.reload();
        await tab.waitFor(() => document.documentElement.dataset.ready === 'true');
        await fill(tab, '#Edit1', '180');
        await fill(tab, '#Edit4', '65');
        await tab.click(option('Rb12Y'));
        await expect.poll(() => panePage(tab)).toBe('y.html');
        await tab.click('#Button1');
        await expect.poll(() => openBox(tab))
            .toEqual({id: 'InfoBox', text: '经计算，你的男朋友价值：2300元。'});
        await tab.click('#InfoBox .box-ok');

        // A visit with a query, as a shared link may have one, is the same page.
        await openSite(tab, `${site.url}?from=share`);
    } finally {
        await site.restore();
    }
});
