// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// After one visit the site works with no network: it reloads, calculates and shows its pages.
import {test, expect, openSite, panePage} from './site.mjs';

test('after one visit the site works offline', async ({page, context, siteUrl}) => {
    await openSite(page, siteUrl);
    // The service worker has cached the site and controls the page.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await expect.poll(() => page.evaluate(() => navigator.serviceWorker.controller !== null))
        .toBe(true);

    await context.setOffline(true);
    await page.reload();
    await expect(page.locator('html[data-ready=true]')).toHaveCount(1);
    await page.locator('#Edit1').fill('180');
    await page.locator('#Edit4').fill('65');
    await page.locator('label:has(#Rb12Y)').click();
    await expect.poll(() => panePage(page)).toBe('y.html');
    await page.locator('#Button1').click();
    await expect(page.locator('#InfoBoxText')).toHaveText('经计算，你的男朋友价值：2300元。');
    await page.locator('#InfoBox .box-ok').click();

    // A visit with a query, as a shared link may have one, is the same page.
    await page.goto(`${siteUrl}?from=share`);
    await expect(page.locator('html[data-ready=true]')).toHaveCount(1);
    await context.setOffline(false);
});
