// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Pictures of the web site in Debian's Chromium, for looking at and for the README: the phone
// and desktop layouts in light and dark, each box, each companion page, the notice of a new page.
//   node tests/web/screenshots.mjs OUT_DIR
// `make screenshot` keeps docs/web-phone.png and docs/web-desktop.png of them.
import {chromium} from '@playwright/test';
import {spawn} from 'node:child_process';
import {mkdirSync} from 'node:fs';
import {dirname, resolve} from 'node:path';
import {createInterface} from 'node:readline';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const out = resolve(process.argv[2] ?? 'screenshots');
mkdirSync(out, {recursive: true});
const server = spawn(process.execPath, [resolve(here, '../../tools/web/serve.mjs'),
                                        resolve(here, '../../build/web/site')],
                     {stdio: ['ignore', 'pipe', 'ignore']});
const siteUrl = await new Promise((done) =>
    createInterface({input: server.stdout}).once('line', done));
const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic'],
});

async function open(options) {
    const context = await browser.newContext({serviceWorkers: 'block', locale: 'zh-CN',
                                              ...options});
    const page = await context.newPage();
    await page.goto(siteUrl);
    await page.locator('html[data-ready=true]').waitFor({state: 'attached'});
    return page;
}

async function showPage(page, code) {
    await page.evaluate((code) => {
        const link = document.createElement('a');
        link.href = code ? `/soft/Velharo.aspx?T=B&A=${code}` : '/soft/nowhere.aspx';
        link.id = 'ShotLink';
        link.textContent = '→';
        document.getElementById('WebBrowser1').shadowRoot.querySelector('.site-page').append(link);
    }, code);
    await page.locator('#ShotLink').click();
    await page.waitForTimeout(300);
}

for (const scheme of ['light', 'dark']) {
    const phone = await open({viewport: {width: 360, height: 640}, hasTouch: true,
                              isMobile: true, colorScheme: scheme});
    await phone.screenshot({path: `${out}/phone-${scheme}.png`});
    await phone.locator('#Edit1').fill('150');
    await phone.locator('label:has(#Rb11Y)').tap();
    await phone.waitForTimeout(300);
    await phone.screenshot({path: `${out}/phone-notice-${scheme}.png`});
    await phone.locator('#Button1').tap();
    await phone.waitForTimeout(200);
    await phone.screenshot({path: `${out}/phone-result-${scheme}.png`});
    await phone.locator('#InfoBox .box-ok').tap();
    await phone.locator('#WebBrowser1').scrollIntoViewIfNeeded();
    await phone.screenshot({path: `${out}/phone-pane-${scheme}.png`});
    await phone.close();

    const desktop = await open({viewport: {width: 1280, height: 800}, colorScheme: scheme});
    await desktop.screenshot({path: `${out}/desktop-${scheme}.png`});
    for (const code of ['L', 'Y', 'X', null]) {
        await showPage(desktop, code);
        await desktop.screenshot({path: `${out}/desktop-page-${code ?? 'notfound'}-${scheme}.png`});
    }
    await desktop.locator('#Edit5').fill('');
    await desktop.locator('#Button1').click();
    await desktop.screenshot({path: `${out}/desktop-error-${scheme}.png`});
    await desktop.locator('#ErrorBox .box-ok').click();
    await desktop.locator('#N3 summary').click();
    await desktop.screenshot({path: `${out}/desktop-menu-${scheme}.png`});
    await desktop.locator('#N4').click();
    await desktop.screenshot({path: `${out}/desktop-about-${scheme}.png`});
    await desktop.close();
}
await browser.close();
server.kill();
