// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The companion pane follows the window's table: each of the options sends it where the
// native core says, or leaves it; a negative worth sends it to its page before the box opens,
// zero leaves it; its links are read through the core's table of addresses.
import {test, expect, openSite, panePage, recordFetchedPages, takeFetchedPages, controlNames}
    from './site.mjs';
import {optionPages} from './oracle.mjs';

// Every page the pane fetched since the last call: each navigation fetches its page, so the
// count tells a navigation to the page already shown from none. The page fetches while it
// handles the click, so the list is complete once the click is done.
async function watchNavigations(page) {
    await recordFetchedPages(page);
    return () => takeFetchedPages(page);
}

test.use({serviceWorkers: 'block'});

test('each option sends the pane where the window\'s table says', async ({page, siteUrl}) => {
    const navigations = await watchNavigations(page);
    await openSite(page, siteUrl);
    // The start page, fetched as the page opened.
    expect(await navigations()).toEqual(['start.html']);
    const table = optionPages(await page.locator('input[type=radio]').evaluateAll(
        (options) => options.map((option) => option.id)));
    expect(Object.keys(table)).toEqual(controlNames('QRadioButton'));
    let shown = 'start.html';
    for (const [name, target] of Object.entries(table)) {
        // The pane's mark of its page is taken away first, so that a page that comes back as
        // the same page is waited for until it is drawn again.
        if (target)
            await page.evaluate(() => delete document.getElementById('WebBrowser1').dataset.page);
        await page.locator(`label:has(#${name})`).click();
        expect(await navigations(), name).toEqual(target ? [target] : []);
        if (target)
            shown = target;
        await expect.poll(() => panePage(page), name).toBe(shown);
    }
    const counts = Object.values(table).reduce(
        (count, target) => ({...count, [target]: (count[target] ?? 0) + 1}), {});
    expect(counts).toEqual({'y.html': 12, 'x.html': 14, null: 14});
});

test('only a change to an option moves the pane', async ({page, siteUrl}) => {
    const navigations = await watchNavigations(page);
    await openSite(page, siteUrl);
    expect(await navigations()).toEqual(['start.html']);
    // 是, 不是, 是 in question 13: the pane goes to X twice, once for each change to 是.
    await page.locator('label:has(#Rb13Y)').click();
    expect(await navigations()).toEqual(['x.html']);
    await page.locator('label:has(#Rb13N)').click();
    expect(await navigations()).toEqual([]);
    await page.locator('label:has(#Rb13Y)').click();
    expect(await navigations()).toEqual(['x.html']);
    // Clicking the option already chosen does nothing.
    await page.locator('label:has(#Rb13Y)').click();
    expect(await navigations()).toEqual([]);
    // 会 in question 2 changes nothing; in question 3 it sends the pane to Y.
    await page.locator('label:has(#Rb2Y)').click();
    expect(await navigations()).toEqual([]);
    await page.locator('label:has(#Rb3Y)').click();
    expect(await navigations()).toEqual(['y.html']);
});

test('a negative worth sends the pane to its page, zero leaves it', async ({page, siteUrl}) => {
    const navigations = await watchNavigations(page);
    await openSite(page, siteUrl);
    expect(await navigations()).toEqual(['start.html']);
    // Height 170 and weight 60 leave 1000; ten illnesses take it to exactly 0.
    await page.locator('#Edit1').fill('170');
    await page.locator('#Edit4').fill('60');
    await page.locator('#Edit8').fill('10');
    await page.locator('#Button1').click();
    await expect(page.locator('#InfoBoxText')).toHaveText('经计算，你的男朋友价值：0元。');
    await page.locator('#InfoBox .box-ok').click();
    expect(await navigations()).toEqual([]);
    expect(await panePage(page)).toBe('start.html');

    // Eleven take it to -100: the pane goes to the L page before the box, and stays there.
    await page.locator('#Edit8').fill('11');
    await page.locator('#Button1').click();
    await expect(page.locator('#InfoBox')).toBeVisible();
    expect(await navigations()).toEqual(['l.html']);
    await expect.poll(() => panePage(page)).toBe('l.html');
    await page.locator('#InfoBox .box-ok').click();
    expect(await navigations()).toEqual([]);

    // A conversion error leaves the pane alone.
    await page.locator('#Edit5').fill('');
    await page.locator('#Button1').click();
    await expect(page.locator('#ErrorBox')).toBeVisible();
    await page.locator('#ErrorBox .box-ok').click();
    expect(await navigations()).toEqual([]);
});

test('the pages\' links are read through the site\'s addresses', async ({page, siteUrl}) => {
    await openSite(page, siteUrl);
    await page.locator('label:has(#Rb11Y)').click();
    await expect.poll(() => panePage(page)).toBe('x.html');
    // 回到首页 brings the start page back.
    await page.locator('#WebBrowser1').getByRole('link', {name: '回到首页'}).click();
    await expect.poll(() => panePage(page)).toBe('start.html');
    await expect(page).toHaveURL(siteUrl);

    // Addresses as the publisher's server reads them: the path in any case, the query decoded;
    // anything else is the "not found" page.
    const cases = [
        ['/soft/velharo.ASPX?T=B&A=%59', 'y.html'],
        ['/soft/Velharo.aspx?T=B&A=L', 'l.html'],
        ['Velharo.aspx?T=B&A=X', 'x.html'],
        ['/soft/Velharo.aspx?T=B&A=Q', 'notfound.html'],
        ['/soft/Velharo.aspx?A=Y&T=B', 'notfound.html'],
        ['/soft/other.aspx?T=B', 'notfound.html'],
        ['/soft/Velharo.aspx?T=B', 'start.html'],
    ];
    for (const [index, [href, file]] of cases.entries()) {
        // The pane's mark of its page is taken away first, so that it comes back only when this
        // link's page is drawn: a page that comes back as the same page would otherwise pass
        // before it is drawn again, and its drawing would take the next link away.
        await page.evaluate(([href, id]) => {
            const pane = document.getElementById('WebBrowser1');
            delete pane.dataset.page;
            const link = document.createElement('a');
            link.href = href;
            link.id = id;
            link.textContent = href;
            pane.shadowRoot.querySelector('.site-page').append(link);
        }, [href, `TestLink${index}`]);
        await page.locator(`#TestLink${index}`).click();
        await expect.poll(() => panePage(page), href).toBe(file);
    }
    await expect(page.locator('#WebBrowser1 h1')).toHaveText(/./);
});
