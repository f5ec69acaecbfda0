// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// On a phone (360 x 640, touch): one column with no horizontal scrolling, text of 14 pixels or
// more, tap targets of 24 x 24 or more, the numeric keypad for the number fields, the whole flow
// by touch, and a new companion page noticed without leaving the question.
import {test, expect, openSite, panePage} from './site.mjs';

test.use({
    viewport: {width: 360, height: 640},
    hasTouch: true,
    isMobile: true,
    deviceScaleFactor: 2,
    serviceWorkers: 'block',
});

// What would break the phone layout, measured in the page, the pane's shadow tree included.
function measure() {
    const roots = [document, document.getElementById('WebBrowser1').shadowRoot];
    const all = roots.flatMap((root) => [...root.querySelectorAll('*')]);
    const visible = (element) => {
        const box = element.getBoundingClientRect();
        return box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden';
    };
    const smallText = all.filter((element) => visible(element) &&
        [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE &&
                                               node.textContent.trim() !== '') &&
        parseFloat(getComputedStyle(element).fontSize) < 14)
        .map((element) => element.outerHTML.slice(0, 80));
    // A radio button's target is its whole label.
    const targets = all.filter((element) => visible(element) &&
        element.matches('a[href], button, summary, input:not([type=radio]), label.option'));
    const smallTargets = targets.filter((element) => {
        const box = element.getBoundingClientRect();
        return box.width < 24 || box.height < 24;
    }).map((element) => element.outerHTML.slice(0, 80));
    const wide = document.documentElement.scrollWidth > window.innerWidth;
    return {smallText, smallTargets, targets: targets.length, wide};
}

async function tap(page, locator) {
    await locator.scrollIntoViewIfNeeded();
    await locator.tap();
}

test('one column, readable, every target big enough', async ({page, siteUrl}) => {
    await openSite(page, siteUrl);
    const layout = await page.evaluate(() => {
        const questions = document.getElementById('ScrollBox1').getBoundingClientRect();
        const pane = document.getElementById('WebBrowser1').getBoundingClientRect();
        return {paneBelow: pane.top >= questions.bottom - 1, width: questions.width};
    });
    expect(layout.paneBelow).toBe(true);
    expect(layout.width).toBeLessThanOrEqual(360);

    // Each state waited for before it is measured: a tap's click may come a frame after it.
    const states = {
        'at start': async () => {},
        'with the menu open': async () => {
            await tap(page, page.locator('#N3 summary'));
            await expect(page.locator('#N4')).toBeVisible();
        },
        'with a box open': async () => {
            await page.keyboard.press('Escape');
            await expect(page.locator('#N4')).toBeHidden();
            await tap(page, page.locator('#Button1'));
            await expect(page.locator('dialog[open]')).toHaveCount(1);
        },
    };
    for (const [state, reach] of Object.entries(states)) {
        await reach();
        const found = await page.evaluate(measure);
        expect(found.wide, `${state}: horizontal scrolling`).toBe(false);
        expect(found.smallText, `${state}: text under 14 px`).toEqual([]);
        expect(found.smallTargets, `${state}: targets under 24 x 24`).toEqual([]);
        expect(found.targets).toBeGreaterThan(0);
    }
    const keypads = await page.locator('input.number').evaluateAll(
        (fields) => fields.map((field) => field.inputMode));
    expect(keypads).toEqual(Array(7).fill('numeric'));
});

test('the whole flow by touch', async ({page, siteUrl}) => {
    await openSite(page, siteUrl);
    await tap(page, page.locator('#Edit1'));
    await page.keyboard.type('180');
    await tap(page, page.locator('#Edit4'));
    await page.keyboard.type('65');

    // The pane lies below the questions: a new page is said at the bottom of the screen, and
    // the question just answered stays where it was.
    const option = page.locator('label:has(#Rb12Y)');
    await tap(page, option);
    await expect.poll(() => panePage(page)).toBe('y.html');
    const notice = page.locator('#PaneNotice');
    await expect(notice).toBeVisible();
    await expect(page.locator('#PaneNoticeText')).toHaveText(
        await page.locator('#WebBrowser1 h1').textContent());
    await expect(option).toBeInViewport();
    await expect(page.locator('#PaneStatus')).toHaveText(
        await page.locator('#WebBrowser1 h1').textContent());
    // Its button shows the pane.
    await page.locator('#PaneNoticeShow').tap();
    await expect(notice).toBeHidden();
    await expect(page.locator('#WebBrowser1')).toBeInViewport();

    await tap(page, page.locator('#Button1'));
    const box = page.locator('#InfoBox');
    await expect(box).toBeVisible();
    await expect(box).toBeInViewport({ratio: 1});
    await expect(box.locator('.box-text')).toHaveText('经计算，你的男朋友价值：2300元。');
    await box.locator('.box-ok').tap();
    await expect(box).toBeHidden();
});
