// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Random questionnaires answered through the page, each result compared with the native core's
// for the same answers: which box, its text, and whether the pane went to the negative-worth
// page. The first set is answered as a user answers: digits typed on the keyboard, other text
// pasted from the clipboard, options and buttons tapped or clicked. Each such input costs a
// round trip to the browser, so the larger second set is answered from inside the page with
// the events that the same inputs give (a click on the option's label, text inserted as typing
// inserts it, a paste's text put in place), through the same handlers.
import {test, expect, openSite} from './site.mjs';
import {oracle} from './oracle.mjs';

const typedQuestionnaires = 24;
const scriptedQuestionnaires = 240;
// Questionnaires answered one after the other in one visit of the page.
const visitLength = 8;

// A small seeded generator, so that a failure can be replayed (QUENZAL_WEB_SEED).
function generator(seed) {
    let state = seed >>> 0;
    const next = () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    const below = (n) => Math.floor(next() * n);
    const pick = (items) => items[below(items.length)];
    return {below, pick};
}

// What a paste may bring: the forms the conversion accepts and many it refuses.
const pasteCharacters = [...'0123456789 -+$xXabcdefABCDEFg.\t中'];

// One questionnaire's answers. Within one visit of the page a question once answered stays
// answered (the page offers no way back to unanswered), so `before` says which may stay open.
function randomAnswers(random, fields, questions, before) {
    const texts = {};
    for (const {id, maxLength} of fields) {
        switch (random.below(6)) {
        case 0:
        case 1:
            texts[id] = {how: 'keep'};
            break;
        case 2: {
            // Typed, letters and all: only the digits get in.
            const length = 1 + random.below(maxLength + 1);
            let text = '';
            for (let i = 0; i < length; ++i)
                text += random.pick([...'0123456789', ...'0123456789', 'a', '-', ' ']);
            texts[id] = {how: 'type', text};
            break;
        }
        case 3:
            texts[id] = {how: 'clear'};
            break;
        default: {
            // Pasted: mostly the forms the conversion accepts, some it refuses.
            const digits = (n) => Array.from({length: n}, () => random.pick([...'0123456789']))
                .join('');
            const forms = [
                () => digits(1 + random.below(maxLength)),
                () => ' ' + digits(random.below(maxLength)),
                () => random.pick(['-', '+']) + digits(1 + random.below(maxLength)),
                () => random.pick(['$', 'x', '0x']) + random.pick([...'09afAF']) + digits(1),
                () => Array.from({length: 1 + random.below(maxLength + 1)},
                                 () => random.pick(pasteCharacters)).join(''),
            ];
            texts[id] = {how: 'paste', text: random.pick(forms)()};
        }
        }
    }
    // Each question unanswered, or answered with its first or second option.
    const chosen = questions.map((names, index) =>
        random.pick(before[index] === null ? [null, ...names] : names));
    return {texts, chosen};
}

async function openQuestionnaire(browser, siteUrl) {
    // Tall enough that nothing scrolls: every control stays where it was measured.
    const context = await browser.newContext({
        viewport: {width: 1000, height: 3700},
        hasTouch: true,
        permissions: ['clipboard-read', 'clipboard-write'],
        serviceWorkers: 'block',
    });
    const page = await context.newPage();
    await openSite(page, siteUrl);
    const layout = await page.evaluate(() => {
        const centre = (element) => {
            const box = element.getBoundingClientRect();
            return {x: box.x + box.width / 2, y: box.y + box.height / 2};
        };
        return {
            fields: [...document.querySelectorAll('input.number')].map((field) => ({
                id: field.id, maxLength: field.maxLength, value: field.value, at: centre(field),
            })),
            questions: [...document.querySelectorAll('fieldset.choice')].map((set) =>
                [...set.querySelectorAll('input[type=radio]')].map((option) => option.id)),
            options: Object.fromEntries([...document.querySelectorAll('input[type=radio]')]
                .map((option) => [option.id, centre(option.closest('label'))])),
            calculate: centre(document.getElementById('Button1')),
        };
    });
    expect(layout.fields).toHaveLength(7);
    expect(layout.questions).toHaveLength(20);
    // Whether calculating sent the pane to the negative-worth page: the pane fetches it.
    const requests = [];
    page.on('request', (request) => requests.push(new URL(request.url()).pathname));
    return {context, page, layout, requests};
}

// What the page shows after 计算 and holds as the answers; with `close`, the box is closed
// after it was read.
function readPage(close) {
    const box = document.querySelector('dialog[open]');
    const shown = {
        kind: box?.id,
        text: box?.querySelector('.box-text').innerText,
        values: Object.fromEntries([...document.querySelectorAll('input.number')]
            .map((field) => [field.id, field.value])),
        checked: [...document.querySelectorAll('input[type=radio]:checked')]
            .map((option) => option.id),
    };
    if (close)
        box?.querySelector('.box-ok').click();
    return shown;
}

// Answers `count` random questionnaires with `answer` (which returns what readPage() gives),
// checks that the page holds the answers given, and returns what it showed.
async function answerAll({page, layout, requests}, siteUrl, random, count, answer) {
    const cases = [];
    let chosenBefore = [];
    let values = {};
    for (let n = 0; n < count; ++n) {
        // A fresh visit now and then brings the unanswered questions back.
        if (n % visitLength === 0) {
            if (n > 0)
                await openSite(page, siteUrl);
            chosenBefore = layout.questions.map(() => null);
            values = Object.fromEntries(layout.fields.map((field) => [field.id, field.value]));
        }
        const answers = randomAnswers(random, layout.fields, layout.questions, chosenBefore);
        for (const field of layout.fields) {
            const {how, text} = answers.texts[field.id];
            if (how === 'clear')
                values[field.id] = '';
            else if (how === 'type' && /[0-9]/.test(text))
                // The first digit typed replaces the selection; with none the field stays.
                values[field.id] = text.replace(/[^0-9]/g, '').slice(0, field.maxLength);
            else if (how === 'paste')
                values[field.id] = text.slice(0, field.maxLength);
        }
        answers.chosen.forEach((name, index) => {
            chosenBefore[index] = name;
        });
        requests.length = 0;
        const shown = await answer(answers);
        expect(shown.kind, `questionnaire ${n}: no box`).toBeDefined();
        expect(shown.values, `questionnaire ${n}`).toEqual(values);
        expect(shown.checked.sort(), `questionnaire ${n}`)
            .toEqual(chosenBefore.filter((name) => name !== null).sort());
        cases.push({...shown, negative: requests.some((path) => path.endsWith('/pages/l.html'))});
    }
    return cases;
}

function compareWithNative(layout, cases, label) {
    const native = oracle(layout.fields.map((field) => field.id), cases);
    const mismatches = [];
    cases.forEach((shown, index) => {
        const want = native[index];
        const kind = want.kind === 'info' ? 'InfoBox' : 'ErrorBox';
        // The box shows the report's lone carriage return as a line break.
        const text = want.text.replaceAll('\r', '\n');
        const negative = want.page === 'l.html';
        if (shown.kind !== kind || shown.text !== text || shown.negative !== negative)
            mismatches.push({index, shown, want});
    });
    const count = (kind) => cases.filter((c) => c.kind === kind).length;
    console.log(`differential, ${label}: ${cases.length} questionnaires, ` +
                `${count('InfoBox')} reports (${cases.filter((c) => c.negative).length} ` +
                `negative), ${count('ErrorBox')} errors, ${mismatches.length} mismatches`);
    expect(mismatches).toEqual([]);
}

const seed = Number(process.env.QUENZAL_WEB_SEED ?? 20260101);

test('typed, tapped and pasted: the native core\'s results', async ({browser, siteUrl}) => {
    const random = generator(seed);
    const opened = await openQuestionnaire(browser, siteUrl);
    const {page, layout} = opened;
    // Tapped or clicked, as on a phone or with a mouse.
    const press = async ({x, y}) => {
        if (random.below(3) === 0)
            await page.touchscreen.tap(x, y);
        else
            await page.mouse.click(x, y);
    };
    const cases = await answerAll(opened, siteUrl, random, typedQuestionnaires, async (answers) => {
        for (const field of layout.fields) {
            const {how, text} = answers.texts[field.id];
            if (how === 'keep')
                continue;
            await press(field.at);
            await page.keyboard.press('Control+A');
            if (how === 'clear') {
                await page.keyboard.press('Delete');
            } else if (how === 'type') {
                await page.keyboard.type(text);
            } else {
                await page.evaluate((t) => navigator.clipboard.writeText(t), text);
                await page.keyboard.press('Control+V');
            }
        }
        for (const name of answers.chosen) {
            if (name !== null)
                await press(layout.options[name]);
        }
        await press(layout.calculate);
        const shown = await page.evaluate(readPage, false);
        if (shown.kind) {
            const ok = await page.locator(`#${shown.kind} .box-ok`).boundingBox();
            await press({x: ok.x + ok.width / 2, y: ok.y + ok.height / 2});
            await expect(page.locator('dialog[open]')).toHaveCount(0);
        }
        return shown;
    });
    compareWithNative(layout, cases, 'typed, tapped and pasted');
    await opened.context.close();
});

test('answered from inside the page: the native core\'s results', async ({browser, siteUrl}) => {
    const random = generator(seed + 1);
    const opened = await openQuestionnaire(browser, siteUrl);
    const {page, layout} = opened;
    const cases = await answerAll(opened, siteUrl, random, scriptedQuestionnaires, async (answers) => {
        await page.evaluate((answers) => {
            for (const [id, {how, text}] of Object.entries(answers.texts)) {
                const field = document.getElementById(id);
                if (how === 'keep')
                    continue;
                field.focus();
                field.select();
                if (how === 'clear') {
                    document.execCommand('delete');
                } else if (how === 'type') {
                    // One character at a time, as typing inserts it: the page may refuse it
                    // before it lands.
                    for (const character of text) {
                        const typed = new InputEvent('beforeinput', {
                            inputType: 'insertText', data: character, bubbles: true,
                            cancelable: true});
                        if (field.dispatchEvent(typed))
                            document.execCommand('insertText', false, character);
                    }
                } else {
                    // What a paste does: the text in place of the selection, cut to the
                    // field's maximum length, and the input event that says so.
                    field.setRangeText(text.slice(0, field.maxLength), 0, field.value.length,
                                       'end');
                    field.dispatchEvent(new InputEvent('input', {
                        inputType: 'insertFromPaste', data: text, bubbles: true}));
                }
            }
            for (const name of answers.chosen) {
                if (name !== null)
                    document.getElementById(name).closest('label').click();
            }
            document.getElementById('Button1').click();
        }, answers);
        return page.evaluate(readPage, true);
    });
    compareWithNative(layout, cases, 'answered from inside the page');
    await opened.context.close();
});
