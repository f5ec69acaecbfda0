// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// 分享 in the result box: a picture of the result, as wide as a phone and as sharp as its
// screen, in the page's colours, with the report's lines in it; passed to the share sheet where
// the browser offers one that takes files, else shown whole (and offered as a download with a
// mouse). About has no 分享.
import {mkdirSync, writeFileSync} from 'node:fs';
import {resolve} from 'node:path';
import {test, expect, openSite, fill, openBox, look, aboutText} from './site.mjs';
import {launch} from './engines.mjs';

const report = ['经计算，你的男朋友价值：-1000元。', '如果他真是这样的人，那快分手吧！'];

async function openResult(tab, siteUrl) {
    await openSite(tab, siteUrl);
    await fill(tab, '#Edit1', '150');
    await tab.click('#Button1');
    await expect.poll(() => openBox(tab)).toEqual({id: 'InfoBox', text: report.join('\n')});
    expect((await look(tab, '#ShareResult')).shown).toBe(true);
}

// Whether the browser offers a share sheet that takes a picture.
const sharesFiles = (tab) => tab.evaluate(() => Boolean(navigator.canShare?.({
    files: [new File([new Uint8Array(8)], 'quenzal.png', {type: 'image/png'})],
})));

// Records what the page hands to the share sheet, in place of the browser's own; `refusal`
// names the error the sheet answers with, if any.
function recordShares(tab, refusal = null) {
    return tab.evaluate((refusal) => {
        window.quenzalShared = [];
        navigator.canShare = (data) => Array.isArray(data?.files);
        navigator.share = async (data) => {
            const [file] = data.files;
            const image = await createImageBitmap(file);
            window.quenzalShared.push({name: file.name, type: file.type, title: data.title,
                                       text: data.text, url: data.url,
                                       width: image.width, height: image.height});
            if (refusal)
                throw new DOMException('refused', refusal);
        };
    }, refusal);
}

// The picture shown whole: its size, its share of pixels unlike the background in the report's
// part (below the title band, above the address), the background's lightness, and how it is
// offered (a download or a long press); the picture's bytes as base64.
function readPicture() {
    const image = document.getElementById('SharePictureImage');
    const canvas = document.createElement('canvas');
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const scale = canvas.width / 360;
    const top = Math.round(70 * scale);
    const bottom = Math.round(canvas.height - 52 * scale);
    const pixels = context.getImageData(0, top, canvas.width, bottom - top).data;
    const [r, g, b] = pixels;
    let ink = 0;
    for (let i = 0; i < pixels.length; i += 4) {
        if (Math.abs(pixels[i] - r) + Math.abs(pixels[i + 1] - g) + Math.abs(pixels[i + 2] - b) > 96)
            ++ink;
    }
    return {
        width: canvas.width, height: canvas.height,
        ink: ink / (pixels.length / 4),
        lightness: (r + g + b) / (3 * 255),
        save: document.getElementById('SharePictureSave').checkVisibility()
            ? document.getElementById('SharePictureSave').getAttribute('download') : null,
        hint: document.getElementById('SharePictureHint').checkVisibility(),
        mouse: matchMedia('(hover: hover) and (pointer: fine)').matches,
        png: canvas.toDataURL('image/png').slice('data:image/png;base64,'.length),
    };
}

test('the picture of a result, light and dark, sharp at 3x', async ({engine, siteUrl}) => {
    const results = process.env.QUENZAL_WEB_RESULTS ?? resolve('results');
    mkdirSync(results, {recursive: true});
    const pictures = {};
    for (const [colorScheme, scale] of [['light', 1], ['light', 3], ['dark', 3]]) {
        const browser = await launch(engine, {colorScheme, scale});
        try {
            const tab = await browser.newTab({width: 360, height: 640, touch: true});
            await openResult(tab, siteUrl);
            expect(await tab.evaluate(() => devicePixelRatio)).toBe(scale);
            const offered = await sharesFiles(tab);
            if (offered)
                await recordShares(tab);
            await tab.tap('#ShareResult');
            if (offered) {
                // The browser's sheet has it: nothing shown in the page.
                await expect.poll(() => tab.evaluate(() => window.quenzalShared.length)).toBe(1);
                expect((await look(tab, '#SharePicture')).shown).toBe(false);
                continue;
            }
            await expect.poll(() => tab.evaluate(() =>
                document.getElementById('SharePictureImage').complete &&
                document.getElementById('SharePictureImage').naturalWidth)).toBeGreaterThan(0);
            const picture = await tab.evaluate(readPicture);
            const name = `share-${engine}-${colorScheme}-${scale}x.png`;
            writeFileSync(resolve(results, name), Buffer.from(picture.png, 'base64'));
            pictures[`${colorScheme} ${scale}`] = picture;
            expect(picture.width, name).toBe(360 * scale);
            // Some of the report's part is text, not all of it.
            expect(picture.ink, name).toBeGreaterThan(0.02);
            expect(picture.ink, name).toBeLessThan(0.5);
            expect(picture.lightness > 0.5, name).toBe(colorScheme === 'light');
            // A download with a mouse, a long press by touch.
            expect(picture.save, name).toBe(picture.mouse ? 'quenzal.png' : null);
            expect(picture.hint, name).toBe(!picture.mouse);
            // Closing it leaves the result box, and the focus on 分享.
            await tab.tap('#SharePicture .box-ok');
            await expect.poll(async () => (await look(tab, '#SharePicture')).shown).toBe(false);
            expect((await openBox(tab))?.id).toBe('InfoBox');
            expect(await tab.evaluate(() => document.activeElement.id)).toBe('ShareResult');
        } finally {
            await browser.close();
        }
    }
    // The same lines at three times the pixels.
    if (pictures['light 1'])
        expect(pictures['light 3'].height).toBe(3 * pictures['light 1'].height);
});

test('a share sheet that takes files gets the picture, the text and the address', async ({tab, siteUrl}) => {
    await openResult(tab, siteUrl);
    await recordShares(tab);
    await tab.click('#ShareResult');
    await expect.poll(() => tab.evaluate(() => window.quenzalShared.length)).toBe(1);
    const [shared] = await tab.evaluate(() => window.quenzalShared);
    expect(shared).toMatchObject({name: 'quenzal.png', type: 'image/png', title: 'Quenzal',
                                  text: report.join('\n'), url: siteUrl, width: 360});
    expect((await look(tab, '#SharePicture')).shown).toBe(false);

    // Closed without sharing: nothing more. Refused: the picture is shown instead.
    await recordShares(tab, 'AbortError');
    await tab.click('#ShareResult');
    await expect.poll(() => tab.evaluate(() => window.quenzalShared.length)).toBe(1);
    expect((await look(tab, '#SharePicture')).shown).toBe(false);
    await recordShares(tab, 'NotAllowedError');
    await tab.click('#ShareResult');
    await expect.poll(async () => (await look(tab, '#SharePicture')).shown).toBe(true);
});

test('About has no 分享', async ({tab, siteUrl}) => {
    await openResult(tab, siteUrl);
    await tab.click('#InfoBox .box-ok');
    await tab.click('#N3 summary');
    await tab.click('#N4');
    await expect.poll(() => openBox(tab).then((box) => box?.text)).toBe(aboutText);
    expect((await look(tab, '#ShareResult')).shown).toBe(false);
});
