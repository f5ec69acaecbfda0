// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The companion pane follows the window's table: each of the options sends it where the
// native core says, or leaves it; a negative worth sends it to its page before the box opens,
// zero leaves it; its links are read through the core's table of addresses.
import {test, expect, openSite, panePage, recordFetchedPages, takeFetchedPages,
        pagesFetchedAtStart, option, fill, openBox, look, controlNames} from './site.mjs';
import {optionPages} from './oracle.mjs';

// Every page the pane fetches from now on: each navigation fetches its page, so the count tells
// a navigation to the page already shown from none. The page fetches while it handles the
// click, so the list is complete once the click is done. The start page, fetched as the page
// opened, is the only one before.
async function watchNavigations(tab, siteUrl) {
    await openSite(tab, siteUrl);
    expect(await pagesFetchedAtStart(tab)).toEqual(['start.html']);
    await recordFetchedPages(tab);
    return () => takeFetchedPages(tab);
}

test('each option sends the pane where the window\'s table says', async ({tab, siteUrl}) => {
    const navigations = await watchNavigations(tab, siteUrl);
    const table = optionPages(await tab.evaluate(
        () => [...document.querySelectorAll('input[type=radio]')].map((option) => option.id)));
    expect(Object.keys(table)).toEqual(controlNames('QRadioButton'));
    let shown = 'start.html';
    for (const [name, target] of Object.entries(table)) {
        // The pane's mark of its page is taken away first, so that a page that comes back as
        // the same page is waited for until it is drawn again.
        if (target)
            await tab.evaluate(() => delete document.getElementById('WebBrowser1').dataset.page);
        await tab.click(option(name));
        expect(await navigations(), name).toEqual(target ? [target] : []);
        if (target)
            shown = target;
        await expect.poll(() => panePage(tab), name).toBe(shown);
    }
    const counts = Object.values(table).reduce(
        (count, target) => ({...count, [target]: (count[target] ?? 0) + 1}), {});
    expect(counts).toEqual({'y.html': 12, 'x.html': 14, null: 14});
});

test('only a change to an option moves the pane', async ({tab, siteUrl}) => {
    const navigations = await watchNavigations(tab, siteUrl);
    // 是, 不是, 是 in question 13: the pane goes to X twice, once for each change to 是.
    await tab.click(option('Rb13Y'));
    expect(await navigations()).toEqual(['x.html']);
    await tab.click(option('Rb13N'));
    expect(await navigations()).toEqual([]);
    await tab.click(option('Rb13Y'));
    expect(await navigations()).toEqual(['x.html']);
    // Clicking the option already chosen does nothing.
    await tab.click(option('Rb13Y'));
    expect(await navigations()).toEqual([]);
    // 会 in question 2 changes nothing; in question 3 it sends the pane to Y.
    await tab.click(option('Rb2Y'));
    expect(await navigations()).toEqual([]);
    await tab.click(option('Rb3Y'));
    expect(await navigations()).toEqual(['y.html']);
});

test('a negative worth sends the pane to its page, zero leaves it', async ({tab, siteUrl}) => {
    const navigations = await watchNavigations(tab, siteUrl);
    // Height 170 and weight 60 leave 1000; ten illnesses take it to exactly 0.
    await fill(tab, '#Edit1', '170');
    await fill(tab, '#Edit4', '60');
    await fill(tab, '#Edit8', '10');
    await tab.click('#Button1');
    expect(await openBox(tab)).toEqual({id: 'InfoBox', text: '经计算，你的男朋友价值：0元。'});
    await tab.click('#InfoBox .box-ok');
    expect(await navigations()).toEqual([]);
    expect(await panePage(tab)).toBe('start.html');

    // Eleven take it to -100: the pane goes to the L page before the box, and stays there.
    await fill(tab, '#Edit8', '11');
    await tab.click('#Button1');
    expect((await openBox(tab))?.id).toBe('InfoBox');
    expect(await navigations()).toEqual(['l.html']);
    await expect.poll(() => panePage(tab)).toBe('l.html');
    await tab.click('#InfoBox .box-ok');
    expect(await navigations()).toEqual([]);

    // A conversion error leaves the pane alone.
    await fill(tab, '#Edit5', '');
    await tab.click('#Button1');
    expect((await openBox(tab))?.id).toBe('ErrorBox');
    await tab.click('#ErrorBox .box-ok');
    expect(await navigations()).toEqual([]);
});

test('the pages\' links are read through the site\'s addresses', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    await tab.click(option('Rb11Y'));
    await expect.poll(() => panePage(tab)).toBe('x.html');
    // 回到首页 brings the start page back.
    await tab.evaluate(() => {
        const pane = document.getElementById('WebBrowser1').shadowRoot;
        [...pane.querySelectorAll('a')].find((link) => link.textContent === '回到首页').id = 'Home';
    });
    await tab.click('#WebBrowser1 >>> #Home');
    await expect.poll(() => panePage(tab)).toBe('start.html');
    expect(await tab.evaluate(() => location.href)).toBe(siteUrl);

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
        await tab.evaluate((href, id) => {
            const pane = document.getElementById('WebBrowser1');
            delete pane.dataset.page;
            const link = document.createElement('a');
            link.href = href;
            link.id = id;
            link.textContent = href;
            pane.shadowRoot.querySelector('.site-page').append(link);
        }, href, `TestLink${index}`);
        await tab.click(`#WebBrowser1 >>> #TestLink${index}`);
        await expect.poll(() => panePage(tab), href).toBe(file);
    }
    expect((await look(tab, '#WebBrowser1 >>> h1')).text).toMatch(/./);
});
