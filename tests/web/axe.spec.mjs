// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// axe-core finds nothing, in light and in dark: the whole page at start, then what changed:
// every companion page in the pane, the menu, each box open.
import AxeBuilder from '@axe-core/playwright';
import {test, expect, openSite, panePage} from './site.mjs';

test.use({serviceWorkers: 'block'});

async function violations(page, part) {
    // axe.run in the page itself: the page has no frames to gather results from, which is what
    // the default's blank page for each analysis is for. Only violations are read, so only they
    // are described.
    const builder = new AxeBuilder({page}).setLegacyMode().options({resultTypes: ['violations']});
    if (part)
        builder.include(part);
    const results = await builder.analyze();
    return results.violations.map((violation) => ({
        rule: violation.id,
        nodes: violation.nodes.map((node) => `${node.target.join(' ')}: ${node.failureSummary}`),
    }));
}

async function showPage(page, href, file) {
    await page.evaluate((href) => {
        const link = document.createElement('a');
        link.href = href;
        link.id = 'TestLink';
        link.textContent = '→';
        document.getElementById('WebBrowser1').shadowRoot.querySelector('.site-page')
            .append(link);
    }, href);
    await page.locator('#TestLink').click();
    await expect.poll(() => panePage(page)).toBe(file);
}

for (const colorScheme of ['light', 'dark']) {
    test(`no violations, ${colorScheme}`, async ({page, siteUrl}) => {
        await page.emulateMedia({colorScheme});
        await openSite(page, siteUrl);
        const found = {};
        found.start = await violations(page);
        for (const code of ['L', 'Y', 'X']) {
            await showPage(page, `/soft/Velharo.aspx?T=B&A=${code}`, `${code.toLowerCase()}.html`);
            found[`page ${code}`] = await violations(page, '#WebBrowser1');
        }
        await showPage(page, '/soft/nowhere.aspx', 'notfound.html');
        found['page not found'] = await violations(page, '#WebBrowser1');

        await page.locator('#Edit1').fill('150');
        await page.locator('#Button1').click();
        await expect(page.locator('#InfoBox')).toBeVisible();
        found['result box'] = await violations(page, '#InfoBox');
        await page.locator('#InfoBox .box-ok').click();

        await page.locator('#Edit5').fill('');
        await page.locator('#Button1').click();
        await expect(page.locator('#ErrorBox')).toBeVisible();
        found['error box'] = await violations(page, '#ErrorBox');
        await page.locator('#ErrorBox .box-ok').click();

        await page.locator('#N3 summary').click();
        found['menu'] = await violations(page, '.app-bar');
        await page.locator('#N4').click();
        await expect(page.locator('#InfoBox')).toBeVisible();
        found['About box'] = await violations(page, '#InfoBox');

        for (const [state, list] of Object.entries(found))
            expect(list, state).toEqual([]);
    });
}
