// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The page as the window behaves: typing puts digits only into the number fields (input
// methods too), pasting is not filtered; every question answered and 计算 pressed from the
// keyboard alone; the boxes' texts, titles and roles; the focus back where it was after a box;
// a box's text copied whole.
import {test, expect, openSite, controlNames} from './site.mjs';
import {oracle} from './oracle.mjs';

test.use({permissions: ['clipboard-read', 'clipboard-write'], serviceWorkers: 'block'});

const clipboard = {
    write: (page, text) => page.evaluate((t) => navigator.clipboard.writeText(t), text),
    read: (page) => page.evaluate(() => navigator.clipboard.readText()),
};

test('typing puts digits only into a number field, up to its length', async ({page, siteUrl}) => {
    await openSite(page, siteUrl);
    const cases = [
        // field, typed, kept
        ['Edit1', 'a1b2-3 4', '123'],
        ['Edit5', '12345', '1234'],
        ['Edit61', '７8９x', '8'],
        ['Edit7', 'abc', ''],
    ];
    for (const [id, typed, kept] of cases) {
        await page.locator(`#${id}`).focus();
        await page.keyboard.press('Control+A');
        await page.keyboard.press('Delete');
        await page.keyboard.type(typed);
        await expect(page.locator(`#${id}`), typed).toHaveValue(kept);
    }
});

test('an input method commits digits only', async ({page, siteUrl}) => {
    await openSite(page, siteUrl);
    const session = await page.context().newCDPSession(page);
    const field = page.locator('#Edit1');
    await field.focus();
    await page.keyboard.type('1');
    // A composition shows what it holds while it goes on; what it commits is cut to digits.
    await session.send('Input.imeSetComposition', {text: 'ｗ2ｘ', selectionStart: 3,
                                                     selectionEnd: 3});
    await session.send('Input.insertText', {text: 'w2x'});
    await expect(field).toHaveValue('12');
    await session.send('Input.imeSetComposition', {text: '九', selectionStart: 1,
                                                     selectionEnd: 1});
    await session.send('Input.insertText', {text: '九'});
    await expect(field).toHaveValue('12');
    await session.send('Input.imeSetComposition', {text: '34', selectionStart: 2,
                                                     selectionEnd: 2});
    await session.send('Input.insertText', {text: '34'});
    // The field's length holds.
    await expect(field).toHaveValue('123');
});

test('pasting is not filtered, and the error box says why', async ({page, siteUrl}) => {
    await openSite(page, siteUrl);
    await clipboard.write(page, 'abc');
    await page.locator('#Edit1').focus();
    await page.keyboard.press('Control+V');
    await expect(page.locator('#Edit1')).toHaveValue('abc');
    // A field of two characters takes the first two pasted.
    await clipboard.write(page, '12345');
    await page.locator('#Edit61').focus();
    await page.keyboard.press('Control+A');
    await page.keyboard.press('Control+V');
    await expect(page.locator('#Edit61')).toHaveValue('12');

    await page.locator('#Button1').focus();
    await page.keyboard.press('Enter');
    const box = page.getByRole('alertdialog');
    await expect(box).toBeVisible();
    await expect(box).toHaveAccessibleName('Quenzal');
    await expect(box.locator('.box-text')).toHaveText('\'abc\' is not a valid integer value.');
    await expect(page.locator('#InfoBox')).not.toBeVisible();
    // 确定 has the focus; Enter closes the box and the focus is back on 计算, every answer kept.
    await expect(box.getByRole('button', {name: '确定'})).toBeFocused();
    await page.keyboard.press('Enter');
    await expect(box).not.toBeVisible();
    await expect(page.locator('#Button1')).toBeFocused();
    await expect(page.locator('#Edit1')).toHaveValue('abc');
    await expect(page.locator('#Edit61')).toHaveValue('12');
});

test('Enter in a field does not calculate', async ({page, siteUrl}) => {
    await openSite(page, siteUrl);
    await page.locator('#Edit1').focus();
    await page.keyboard.type('180');
    await page.keyboard.press('Enter');
    await expect(page.locator('dialog[open]')).toHaveCount(0);
});

test('every question answered and 计算 pressed from the keyboard alone', async ({page, siteUrl}) => {
    await openSite(page, siteUrl);
    const answers = {values: {}, checked: []};
    const digits = ['175', '72', '350', '1', '2', '31', '1'];
    let questionsAnswered = 0;
    // Tab from the top of the page: numbers into the fields, options by arrow or Space.
    for (let step = 0; step < 80; ++step) {
        await page.keyboard.press('Tab');
        const focused = await page.evaluate(() => {
            const element = document.activeElement;
            return {id: element.id, type: element.type, tag: element.tagName};
        });
        if (focused.id === 'Button1')
            break;
        if (focused.type === 'text') {
            const typed = digits.shift();
            await page.keyboard.press('Control+A');
            await page.keyboard.type(typed);
            answers.values[focused.id] = typed;
        } else if (focused.type === 'radio') {
            // Alternately the first option (Space) and the second (the arrow moves and checks).
            await page.keyboard.press(questionsAnswered % 2 === 0 ? 'Space' : 'ArrowRight');
            ++questionsAnswered;
        }
    }
    await expect(page.locator('#Button1')).toBeFocused();
    const questions = controlNames('QRadioButton').length / 2;
    expect(questionsAnswered).toBe(questions);
    expect(digits).toEqual([]);
    answers.checked = await page.locator('input[type=radio]:checked').evaluateAll(
        (options) => options.map((option) => option.id));
    expect(answers.checked).toHaveLength(questions);

    await page.keyboard.press('Enter');
    const box = page.locator('#InfoBox');
    await expect(box).toBeVisible();
    const [want] = oracle([answers]);
    await expect(box.locator('.box-text')).toHaveText(want.text.replaceAll('\r', '\n'));
    await page.keyboard.press('Enter');
    await expect(box).not.toBeVisible();
    await expect(page.locator('#Button1')).toBeFocused();
});

test('About from the keyboard, and the page\'s title', async ({page, siteUrl}) => {
    await openSite(page, siteUrl);
    await expect(page).toHaveTitle('Quenzal');
    const menu = page.locator('#N3 summary');
    await menu.focus();
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    await expect(page.locator('#N4')).toBeFocused();
    await page.keyboard.press('Enter');
    const box = page.locator('#InfoBox');
    await expect(box).toBeVisible();
    await expect(box).toHaveAccessibleName('Quenzal');
    await expect(box.locator('.box-text')).toHaveText('Quenzal 版本：1.0');
    await expect(page.locator('#N3')).not.toHaveAttribute('open');
    await page.keyboard.press('Escape');
    await expect(box).not.toBeVisible();
});

test('a box\'s text is copied whole, its lines as shown', async ({page, siteUrl}) => {
    await openSite(page, siteUrl);
    await page.locator('#Edit1').fill('150');
    await page.locator('#Button1').click();
    await expect(page.locator('#InfoBox')).toBeVisible();
    await clipboard.write(page, '');
    await page.keyboard.press('Control+C');
    await expect.poll(() => clipboard.read(page))
        .toBe('经计算，你的男朋友价值：-1000元。\n如果他真是这样的人，那快分手吧！');
    // A part selected is copied as selected.
    await page.locator('#InfoBoxText').selectText();
    await page.evaluate(() => {
        const text = document.getElementById('InfoBoxText').firstChild;
        document.getSelection().setBaseAndExtent(text, 0, text, 3);
    });
    await page.keyboard.press('Control+C');
    await expect.poll(() => clipboard.read(page)).toBe('经计算');
});
