// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// axe-core finds nothing, in light and in dark: the whole page at start, then what changed:
// every companion page in the pane, the menu, each box open.
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {test, expect, openSite, panePage, fill, openBox} from './site.mjs';
import {launch} from './engines.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
                               'utf8');

// axe-core put into the page by the driver, as a part of the driver's own script (the page's
// policy refuses it as a script of the page, and eval with it).
const injectAxe = (tab) => tab.evaluate(`() => { ${axeSource}\n; return Boolean(window.axe); }`);

// axe.run in the page itself; only violations are read, so only they are described.
function violations(tab, part) {
    return tab.evaluate(async (part) => {
        const results = await window.axe.run(part ?? document, {resultTypes: ['violations']});
        return results.violations.map((violation) => ({
            rule: violation.id,
            nodes: violation.nodes.map((node) => `${node.target.join(' ')}: ${node.failureSummary}`),
        }));
    }, part ?? null);
}

async function showPage(tab, href, file) {
    await tab.evaluate((href) => {
        const link = document.createElement('a');
        link.href = href;
        link.id = 'TestLink';
        link.textContent = '→';
        document.getElementById('WebBrowser1').shadowRoot.querySelector('.site-page')
            .append(link);
    }, href);
    await tab.click('#WebBrowser1 >>> #TestLink');
    await expect.poll(() => panePage(tab)).toBe(file);
}

for (const colorScheme of ['light', 'dark']) {
    test(`no violations, ${colorScheme}`, async ({engine, siteUrl}) => {
        const browser = await launch(engine, {colorScheme});
        const tab = await browser.newTab();
        try {
            await openSite(tab, siteUrl);
            expect(await injectAxe(tab)).toBe(true);
            expect(await tab.evaluate(() => matchMedia('(prefers-color-scheme: dark)').matches))
                .toBe(colorScheme === 'dark');
            const found = {};
            found.start = await violations(tab);
            for (const code of ['L', 'Y', 'X']) {
                await showPage(tab, `/soft/Velharo.aspx?T=B&A=${code}`, `${code.toLowerCase()}.html`);
                found[`page ${code}`] = await violations(tab, '#WebBrowser1');
            }
            await showPage(tab, '/soft/nowhere.aspx', 'notfound.html');
            found['page not found'] = await violations(tab, '#WebBrowser1');

            await fill(tab, '#Edit1', '150');
            await tab.click('#Button1');
            await expect.poll(() => openBox(tab).then((box) => box?.id)).toBe('InfoBox');
            found['result box'] = await violations(tab, '#InfoBox');
            await tab.click('#InfoBox .box-ok');

            await fill(tab, '#Edit5', '');
            await tab.click('#Button1');
            await expect.poll(() => openBox(tab).then((box) => box?.id)).toBe('ErrorBox');
            found['error box'] = await violations(tab, '#ErrorBox');
            await tab.click('#ErrorBox .box-ok');

            await tab.click('#N3 summary');
            found['menu'] = await violations(tab, '.app-bar');
            await tab.click('#N4');
            await expect.poll(() => openBox(tab).then((box) => box?.id)).toBe('InfoBox');
            found['About box'] = await violations(tab, '#InfoBox');

            for (const [state, list] of Object.entries(found))
                expect(list, state).toEqual([]);
        } finally {
            await browser.close();
        }
    });
}
