// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The page as the window behaves: typing puts digits only into the number fields (input
// methods too), pasting is not filtered; every question answered and 计算 pressed from the
// keyboard alone; the boxes' texts, titles and roles; the focus back where it was after a box;
// a box's text copied whole.
import {test, expect, openSite, look, openBox, controlNames, aboutText} from './site.mjs';
import {oracle} from './oracle.mjs';

const value = (tab, id) => tab.evaluate((id) => document.getElementById(id).value, id);
const focusedId = (tab) => tab.evaluate(() => document.activeElement?.id ?? null);

test('typing puts digits only into a number field, up to its length', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    const cases = [
        // field, typed, kept
        ['Edit1', 'a1b2-3 4', '123'],
        ['Edit5', '12345', '1234'],
        ['Edit61', '７8９x', '8'],
        ['Edit7', 'abc', ''],
    ];
    for (const [id, typed, kept] of cases) {
        await tab.focus(`#${id}`);
        await tab.press('Control+A');
        await tab.press('Delete');
        await tab.type(typed);
        expect(await value(tab, id), typed).toBe(kept);
    }
});

// Only Blink's driver reaches an input method; the handler it checks is the same in every
// engine.
test('an input method commits digits only', async ({tab, siteUrl, engine}) => {
    test.skip(engine !== 'chromium', 'an input method is driven through Blink\'s DevTools only');
    await openSite(tab, siteUrl);
    const session = await tab.devtools();
    await tab.focus('#Edit1');
    await tab.type('1');
    // A composition shows what it holds while it goes on; what it commits is cut to digits.
    await session.send('Input.imeSetComposition', {text: 'ｗ2ｘ', selectionStart: 3,
                                                     selectionEnd: 3});
    await session.send('Input.insertText', {text: 'w2x'});
    await expect.poll(() => value(tab, 'Edit1')).toBe('12');
    await session.send('Input.imeSetComposition', {text: '九', selectionStart: 1,
                                                     selectionEnd: 1});
    await session.send('Input.insertText', {text: '九'});
    await expect.poll(() => value(tab, 'Edit1')).toBe('12');
    await session.send('Input.imeSetComposition', {text: '34', selectionStart: 2,
                                                     selectionEnd: 2});
    await session.send('Input.insertText', {text: '34'});
    // The field's length holds.
    await expect.poll(() => value(tab, 'Edit1')).toBe('123');
    await session.detach();
});

test('pasting is not filtered, and the error box says why', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    await tab.setClipboard('abc');
    await tab.focus('#Edit1');
    await tab.press('Control+V');
    expect(await value(tab, 'Edit1')).toBe('abc');
    // A field of two characters takes the first two pasted.
    await tab.setClipboard('12345');
    await tab.focus('#Edit61');
    await tab.press('Control+A');
    await tab.press('Control+V');
    expect(await value(tab, 'Edit61')).toBe('12');

    await tab.focus('#Button1');
    await tab.press('Enter');
    await tab.waitFor(() => document.querySelector('dialog[open]') !== null);
    const box = await tab.evaluate(() => {
        const box = document.querySelector('dialog[open]');
        return {id: box.id, role: box.getAttribute('role'),
                name: document.getElementById(box.getAttribute('aria-labelledby')).textContent,
                text: box.querySelector('.box-text').textContent};
    });
    expect(box).toEqual({id: 'ErrorBox', role: 'alertdialog', name: 'Quenzal',
                         text: '\'abc\' is not a valid integer value.'});
    // 确定 has the focus; Enter closes the box and the focus is back on 计算, every answer kept.
    expect((await look(tab, '#ErrorBox .box-ok')).focused).toBe(true);
    await tab.press('Enter');
    await expect.poll(() => openBox(tab)).toBeNull();
    expect(await focusedId(tab)).toBe('Button1');
    expect(await value(tab, 'Edit1')).toBe('abc');
    expect(await value(tab, 'Edit61')).toBe('12');
});

test('Enter in a field does not calculate', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    await tab.focus('#Edit1');
    await tab.type('180');
    await tab.press('Enter');
    expect(await openBox(tab)).toBeNull();
});

test('every question answered and 计算 pressed from the keyboard alone', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    const answers = {values: {}, checked: []};
    const digits = ['175', '72', '350', '1', '2', '31', '1'];
    let questionsAnswered = 0;
    // Tab from the top of the page: numbers into the fields, options by arrow or Space.
    await tab.evaluate(() => document.activeElement?.blur());
    for (let step = 0; step < 80; ++step) {
        await tab.press('Tab');
        const focused = await tab.evaluate(() => {
            const element = document.activeElement;
            return {id: element.id, type: element.type, tag: element.tagName};
        });
        if (focused.id === 'Button1')
            break;
        if (focused.type === 'text') {
            const typed = digits.shift();
            await tab.press('Control+A');
            await tab.type(typed);
            answers.values[focused.id] = typed;
        } else if (focused.type === 'radio') {
            // Alternately the first option (Space) and the second (the arrow moves and checks).
            await tab.press(questionsAnswered % 2 === 0 ? 'Space' : 'ArrowRight');
            ++questionsAnswered;
        }
    }
    expect(await focusedId(tab)).toBe('Button1');
    const questions = controlNames('QRadioButton').length / 2;
    expect(questionsAnswered).toBe(questions);
    expect(digits).toEqual([]);
    answers.checked = await tab.evaluate(() =>
        [...document.querySelectorAll('input[type=radio]:checked')].map((option) => option.id));
    expect(answers.checked).toHaveLength(questions);

    await tab.press('Enter');
    const [want] = oracle([answers]);
    await expect.poll(() => openBox(tab))
        .toEqual({id: 'InfoBox', text: want.text.replaceAll('\r', '\n')});
    await tab.press('Enter');
    await expect.poll(() => openBox(tab)).toBeNull();
    expect(await focusedId(tab)).toBe('Button1');
});

test('About from the keyboard, and the page\'s title', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    expect(await tab.evaluate(() => document.title)).toBe('Quenzal');
    await tab.focus('#N3 summary');
    await tab.press('Enter');
    await tab.press('Tab');
    expect(await focusedId(tab)).toBe('N4');
    await tab.press('Enter');
    await expect.poll(() => openBox(tab)).toEqual({id: 'InfoBox', text: aboutText});
    expect(await tab.evaluate(() => document.getElementById('InfoBoxTitle').textContent))
        .toBe('Quenzal');
    expect(await tab.evaluate(() => document.getElementById('N3').open)).toBe(false);
    await tab.press('Escape');
    await expect.poll(() => openBox(tab)).toBeNull();
    // Back on the menu's button, not lost with the hidden item.
    expect(await tab.evaluate(() => document.activeElement.matches('#N3 > summary'))).toBe(true);
});

test('a box\'s text is copied whole, its lines as shown', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    await tab.evaluate(() => {
        document.getElementById('Edit1').value = '150';
    });
    await tab.setClipboard('');
    await tab.click('#Button1');
    await expect.poll(() => openBox(tab).then((box) => box?.id)).toBe('InfoBox');
    // The box has the focus on 确定 again, as when it opened.
    await tab.focus('#InfoBox .box-ok');
    await tab.press('Control+C');
    await expect.poll(() => tab.readClipboard())
        .toBe('经计算，你的男朋友价值：-1000元。\n如果他真是这样的人，那快分手吧！');
    // A part selected is copied as selected.
    await tab.evaluate(() => {
        const text = document.getElementById('InfoBoxText').firstChild;
        document.getSelection().setBaseAndExtent(text, 0, text, 3);
    });
    await tab.press('Control+C');
    await expect.poll(() => tab.readClipboard()).toBe('经计算');
});
