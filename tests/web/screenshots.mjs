// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Pictures of the web site, for looking at and for the README, taken through the engine adapter
// (engines.mjs), so in a display session (tools/web/pictures starts one):
//   - in Chromium, the phone and desktop layouts in light and dark, each box, each companion
//     page, the notice of a new page;
//   - in each engine, the notice bar and the result box on a 360 x 640 phone, and the picture
//     that 分享 makes, light and dark, at 1x and 3x.
//   node tests/web/screenshots.mjs OUT_DIR
// `make screenshot` keeps docs/web-phone.png and docs/web-desktop.png of them.
import {mkdirSync, writeFileSync} from 'node:fs';
import {dirname, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {serve} from '../../tools/web/serve.mjs';
import {engines, launch} from './engines.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const out = resolve(process.argv[2] ?? 'screenshots');
mkdirSync(out, {recursive: true});
const site = await serve(resolve(here, '../../build/web/site'));
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

async function open(browser, viewport) {
    const tab = await browser.newTab(viewport);
    await tab.goto(site.url);
    await tab.waitFor(() => document.documentElement.dataset.ready === 'true');
    return tab;
}

async function showPage(tab, code) {
    await tab.evaluate((code) => {
        const link = document.createElement('a');
        link.href = code ? `/soft/Velharo.aspx?T=B&A=${code}` : '/soft/nowhere.aspx';
        link.id = 'ShotLink';
        link.textContent = '→';
        document.getElementById('WebBrowser1').shadowRoot.querySelector('.site-page').append(link);
    }, code);
    await tab.click('#WebBrowser1 >>> #ShotLink');
    await pause(300);
}

const phone = {width: 360, height: 640, touch: true};

// The result box of a negative worth: two lines, and the pane sent to its page.
async function result(tab) {
    await tab.evaluate(() => {
        document.getElementById('Edit1').value = '150';
    });
    await tab.tap('#Button1');
    await pause(200);
}

for (const scheme of ['light', 'dark']) {
    const browser = await launch('chromium', {colorScheme: scheme, scale: 2});
    const tab = await open(browser, phone);
    await tab.screenshot(`${out}/phone-${scheme}.png`);
    await tab.evaluate(() => {
        document.getElementById('Edit1').value = '150';
    });
    await tab.tap('label:has(#Rb11Y)');
    await pause(300);
    await tab.screenshot(`${out}/phone-notice-${scheme}.png`);
    await tab.tap('#Button1');
    await pause(200);
    await tab.screenshot(`${out}/phone-result-${scheme}.png`);
    await tab.tap('#InfoBox .box-ok');
    await tab.evaluate(() => document.getElementById('WebBrowser1').scrollIntoView());
    await pause(100);
    await tab.screenshot(`${out}/phone-pane-${scheme}.png`);
    await tab.close();

    const desktop = await open(browser, {width: 1280, height: 800});
    await desktop.screenshot(`${out}/desktop-${scheme}.png`);
    for (const code of ['L', 'Y', 'X', null]) {
        await showPage(desktop, code);
        await desktop.screenshot(`${out}/desktop-page-${code ?? 'notfound'}-${scheme}.png`);
    }
    await desktop.evaluate(() => {
        document.getElementById('Edit5').value = '';
    });
    await desktop.click('#Button1');
    await pause(200);
    await desktop.screenshot(`${out}/desktop-error-${scheme}.png`);
    await desktop.click('#ErrorBox .box-ok');
    await desktop.click('#N3 summary');
    await desktop.screenshot(`${out}/desktop-menu-${scheme}.png`);
    await desktop.click('#N4');
    await pause(200);
    await desktop.screenshot(`${out}/desktop-about-${scheme}.png`);
    await desktop.close();
    await browser.close();
}

for (const engine of engines) {
    // The notice bar over the questions, and the result box with 分享, on a phone.
    const browser = await launch(engine);
    const tab = await open(browser, phone);
    await tab.evaluate(() => {
        const label = document.getElementById('Rb15Y').closest('label');
        window.scrollBy(0, label.getBoundingClientRect().bottom - innerHeight + 4);
    });
    await tab.tap('label:has(#Rb15Y)');
    await pause(300);
    await tab.screenshot(`${out}/${engine}-phone-notice.png`);
    await result(tab);
    await tab.screenshot(`${out}/${engine}-phone-result.png`);
    await tab.tap('#ShareResult');
    await pause(500);
    await tab.screenshot(`${out}/${engine}-phone-share.png`);
    await browser.close();

    // The picture itself, as the page made it.
    for (const scheme of ['light', 'dark']) {
        for (const scale of [1, 3]) {
            const shooter = await launch(engine, {colorScheme: scheme, scale});
            const shot = await open(shooter, phone);
            await result(shot);
            await shot.tap('#ShareResult');
            await shot.waitFor(() => document.getElementById('SharePictureImage').complete &&
                                     document.getElementById('SharePictureImage').naturalWidth > 0);
            const png = await shot.evaluate(() => {
                const image = document.getElementById('SharePictureImage');
                const canvas = document.createElement('canvas');
                canvas.width = image.naturalWidth;
                canvas.height = image.naturalHeight;
                canvas.getContext('2d').drawImage(image, 0, 0);
                return canvas.toDataURL('image/png').slice('data:image/png;base64,'.length);
            });
            writeFileSync(`${out}/share-${engine}-${scheme}-${scale}x.png`, Buffer.from(png, 'base64'));
            await shooter.close();
        }
    }
}
await site.close();
