// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// On a phone (360 x 640, touch): one column with no horizontal scrolling, text of 14 pixels or
// more, tap targets of 24 x 24 or more, the numeric keypad for the number fields, the whole flow
// by touch, and a new companion page noticed without leaving the question.
import {test, expect, openSite, panePage, option, look, openBox, controlNames} from './site.mjs';

test.use({
    browserOptions: {scale: 2},
    tabOptions: {width: 360, height: 640, touch: true},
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

test('one column, readable, every target big enough', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    const layout = await tab.evaluate(() => {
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
            await tab.tap('#N3 summary');
            await expect.poll(async () => (await look(tab, '#N4')).shown).toBe(true);
        },
        'with a box open': async () => {
            // A tap elsewhere closes it.
            await tab.tap('.app-title');
            await expect.poll(async () => (await look(tab, '#N4')).shown).toBe(false);
            await tab.tap('#Button1');
            await expect.poll(() => openBox(tab)).not.toBeNull();
        },
    };
    for (const [state, reach] of Object.entries(states)) {
        await reach();
        const found = await tab.evaluate(measure);
        expect(found.wide, `${state}: horizontal scrolling`).toBe(false);
        expect(found.smallText, `${state}: text under 14 px`).toEqual([]);
        expect(found.smallTargets, `${state}: targets under 24 x 24`).toEqual([]);
        expect(found.targets).toBeGreaterThan(0);
    }
    const keypads = await tab.evaluate(() => Object.fromEntries(
        [...document.querySelectorAll('input.number')]
            .map((field) => [field.id, field.inputMode])));
    expect(keypads).toEqual(
        Object.fromEntries(controlNames('QLineEdit').map((name) => [name, 'numeric'])));
});

test('the whole flow by touch', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    await tab.tap('#Edit1');
    await tab.type('180');
    await tab.tap('#Edit4');
    await tab.type('65');

    // The pane lies below the questions: a new page is said at the bottom of the screen, and
    // the question just answered stays where it was.
    await tab.tap(option('Rb12Y'));
    await expect.poll(() => panePage(tab)).toBe('y.html');
    const heading = (await look(tab, '#WebBrowser1 >>> h1')).text;
    await expect.poll(async () => (await look(tab, '#PaneNotice')).shown).toBe(true);
    expect((await look(tab, '#PaneNoticeText')).text).toBe(heading);
    expect((await look(tab, option('Rb12Y'))).inView).toBeGreaterThan(0);
    await expect.poll(() => tab.evaluate(() => document.getElementById('PaneStatus').textContent))
        .toBe(heading);
    // Its button shows the pane.
    await tab.tap('#PaneNoticeShow');
    await expect.poll(async () => (await look(tab, '#PaneNotice')).shown).toBe(false);
    expect((await look(tab, '#WebBrowser1')).inView).toBeGreaterThan(0);

    await tab.tap('#Button1');
    await expect.poll(() => openBox(tab))
        .toEqual({id: 'InfoBox', text: '经计算，你的男朋友价值：2300元。'});
    expect((await look(tab, '#InfoBox')).inView).toBeGreaterThan(0.999);
    await tab.tap('#InfoBox .box-ok');
    await expect.poll(() => openBox(tab)).toBeNull();
});

// Whether the notice covers any of the element's box, and whether the element lies wholly in
// the viewport.
function coverage(selector) {
    let element = document.querySelector(selector);
    if (element.matches('input[type=radio]'))
        element = element.closest('label');
    const box = element.getBoundingClientRect();
    const bar = document.getElementById('PaneNotice');
    const top = bar.hidden ? innerHeight : bar.getBoundingClientRect().top;
    return {covered: box.bottom > top && box.top < innerHeight,
            inView: box.top >= 0 && box.bottom <= innerHeight};
}

test('the notice can be put away and covers neither the focus nor the page\'s end', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    // An option near the bottom of the screen: the notice comes up over it, and the page moves
    // it out from under the notice.
    await tab.evaluate(() => {
        const label = document.getElementById('Rb11Y').closest('label');
        window.scrollBy(0, label.getBoundingClientRect().bottom - innerHeight + 4);
    });
    await tab.tap(option('Rb11Y'));
    await expect.poll(async () => (await look(tab, '#PaneNotice')).shown).toBe(true);
    await expect.poll(() => tab.evaluate(coverage, '#Rb11Y'))
        .toEqual({covered: false, inView: true});

    // Every control reached with Tab from there to 计算 is clear of it.
    for (let step = 0; step < 60; ++step) {
        await tab.press('Tab');
        const id = await tab.evaluate(() => document.activeElement.id);
        expect(await tab.evaluate(coverage, `#${id}`), id).toEqual({covered: false, inView: true});
        if (id === 'Button1')
            break;
    }
    expect(await tab.evaluate(() => document.activeElement.id)).toBe('Button1');

    // The last question and 计算 can be scrolled above it (or it goes, once the pane comes into
    // view below them), and a tap reaches them.
    const lastOption = await tab.evaluate(() =>
        [...document.querySelectorAll('input[type=radio]')].at(-1).id);
    for (const target of [`#${lastOption}`, '#Button1']) {
        await tab.evaluate((selector) => {
            const element = document.querySelector(selector);
            (element.closest('label') ?? element).scrollIntoView({block: 'end'});
            const bar = document.getElementById('PaneNotice');
            if (!bar.hidden)
                window.scrollBy(0, innerHeight - bar.getBoundingClientRect().top + 8);
        }, target);
        await expect.poll(() => tab.evaluate(coverage, target), target)
            .toEqual({covered: false, inView: true});
    }
    await tab.tap('#Button1');
    await expect.poll(() => openBox(tab).then((box) => box?.id)).toBe('InfoBox');
    await tab.tap('#InfoBox .box-ok');

    // × (知道了) puts it away, and the page's room for it goes with it.
    await tab.tap(option('Rb12Y'));
    await expect.poll(async () => (await look(tab, '#PaneNotice')).shown).toBe(true);
    await tab.tap('#PaneNoticeClose');
    await expect.poll(async () => (await look(tab, '#PaneNotice')).shown).toBe(false);
    expect(await tab.evaluate(() => getComputedStyle(document.body).paddingBottom)).toBe('0px');
});
