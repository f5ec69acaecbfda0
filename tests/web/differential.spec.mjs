// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Random questionnaires answered through the page, each result compared with the native core's
// for the same answers: which box, its text, and whether the pane went to the negative-worth
// page. The first set is answered as a user answers: fields clicked, digits typed on the
// keyboard, text pasted from the clipboard with Ctrl+V, options and buttons tapped or clicked,
// the box closed by 确定 or a key; after the first questionnaire of a visit, as a user changes
// an answer or a few and calculates again, so that each costs few round trips to the browser.
// The larger second set is answered from inside the page with the events that the same inputs
// give (a click on the option's label, text inserted as typing inserts it, a paste's text put in
// place), through the same handlers, every answer drawn afresh each time.
import {test, expect, openSite, recordFetchedPages, openBox, controlNames} from './site.mjs';
import {oracle} from './oracle.mjs';

// Blink answers the most typed questionnaires: its driver is the quickest. Every engine answers
// the same scripted ones.
const typedQuestionnaires = {chromium: 200, firefox: 100, webkit: 100};
const scriptedQuestionnaires = 240;
// Typed questionnaires answered one after the other in one visit of the page; a fresh visit
// brings the unanswered questions and the fields' first texts back.
const visitLength = 40;
// Questionnaires answered from inside the page in one call.
const batchLength = 10;

const seed = Number(process.env.QUENZAL_WEB_SEED ?? 20260101);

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

// What a paste may bring that the conversion mostly refuses.
const pasteCharacters = [...'0123456789 -+$xXabcdefABCDEFg.\t中'];

// A new text for a number field: typed, pasted or cleared. Mostly what the conversion accepts,
// so that most questionnaires reach the rules; a refused one stays until the field changes again.
function fieldChange(random, maxLength) {
    const digits = (n) => Array.from({length: n}, () => random.pick([...'0123456789'])).join('');
    switch (random.below(10)) {
    case 0:
        return {how: 'clear'};
    case 1:
        return {how: 'paste', text: Array.from({length: 1 + random.below(maxLength + 1)},
                                               () => random.pick(pasteCharacters)).join('')};
    case 2:
    case 3:
    case 4:
    case 5: {
        // Typed, letters and all: only the digits get in.
        const length = 1 + random.below(maxLength + 1);
        let text = '';
        for (let i = 0; i < length; ++i)
            text += random.pick([...'0123456789', ...'0123456789', 'a', '-', ' ']);
        return {how: 'type', text};
    }
    default: {
        const forms = [
            () => digits(1 + random.below(maxLength)),
            () => ' ' + digits(1 + random.below(maxLength)),
            () => random.pick(['-', '+']) + digits(1 + random.below(maxLength)),
            () => random.pick(['$', 'x', '0x']) + random.pick([...'09afAF']) + digits(1),
        ];
        return {how: 'paste', text: random.pick(forms)()};
    }
    }
}

// The field's text after the change, as the page should hold it.
function changedText(value, {how, text}, maxLength) {
    if (how === 'clear')
        return '';
    if (how === 'paste')
        return text.slice(0, maxLength);
    // The first digit typed replaces the selection; with none the field stays.
    return /[0-9]/.test(text) ? text.replace(/[^0-9]/g, '').slice(0, maxLength) : value;
}

// Opens the page and puts the test's helpers into it: they are gone after each visit.
async function visit(tab, siteUrl) {
    await openSite(tab, siteUrl);
    // Whether calculating sent the pane to the negative-worth page: the pane fetches it.
    await recordFetchedPages(tab);
    await tab.evaluate(`() => { window.quenzalReadPage = ${readPage}; }`);
}

async function openQuestionnaire(browser, siteUrl, viewport) {
    const tab = await browser.newTab({...viewport, touch: true});
    await visit(tab, siteUrl);
    const layout = await tab.evaluate(() => {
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
    expect(layout.fields.map((field) => field.id)).toEqual(controlNames('QLineEdit'));
    expect(layout.questions.flat()).toEqual(controlNames('QRadioButton'));
    return {tab, layout};
}

// What the page shows after 计算, once its box is open, and holds as the answers; with `close`,
// the box is closed after it was read. Put into the page as quenzalReadPage.
async function readPage(close) {
    // A tap's click may come a frame after the tap itself.
    for (let frame = 0; !document.querySelector('dialog[open]') && frame < 120; ++frame)
        await new Promise((done) => requestAnimationFrame(done));
    const box = document.querySelector('dialog[open]');
    const ok = box?.querySelector('.box-ok').getBoundingClientRect();
    const shown = {
        kind: box?.id,
        text: box?.querySelector('.box-text').innerText,
        values: Object.fromEntries([...document.querySelectorAll('input.number')]
            .map((field) => [field.id, field.value])),
        checked: [...document.querySelectorAll('input[type=radio]:checked')]
            .map((option) => option.id),
        negative: window.quenzalFetchedPages.splice(0).includes('l.html'),
        ok: ok && {x: ok.x + ok.width / 2, y: ok.y + ok.height / 2},
    };
    if (close)
        box?.querySelector('.box-ok').click();
    return shown;
}

// Checks that the page holds the answers given and keeps what it showed.
function record(cases, n, shown, values, checked) {
    expect(shown.kind, `questionnaire ${n}: no box`).toBeDefined();
    expect(shown.values, `questionnaire ${n}`).toEqual(values);
    expect(shown.checked.sort(), `questionnaire ${n}`)
        .toEqual(checked.filter((name) => name !== null).sort());
    cases.push(shown);
}

function compareWithNative(layout, cases, label) {
    const native = oracle(cases);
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

test('typed, tapped and pasted: the native core\'s results', async ({engineBrowser, siteUrl, engine}) => {
    console.log(`differential: seed ${seed} (QUENZAL_WEB_SEED=${seed} replays it)`);
    const random = generator(seed);
    // Tall enough that nothing scrolls: every control stays where it was measured.
    const {tab, layout} = await openQuestionnaire(engineBrowser, siteUrl,
                                                  {width: 1000, height: 3700});
    // Tapped or clicked, as on a phone or with a mouse.
    const press = async ({x, y}) => {
        if (random.below(3) === 0)
            await tab.tapAt(x, y);
        else
            await tab.clickAt(x, y);
    };
    // A field is clicked before typing into it: the touch events of a tap come apart on a loaded
    // machine, and a tap held that long is a long press, which leaves the keys' selection
    // outside the field (phone.spec.mjs taps the fields).
    const click = ({x, y}) => tab.clickAt(x, y);
    const slots = [...layout.fields.map((field) => ({field})),
                   ...layout.questions.map((names, question) => ({question}))];
    const cases = [];
    let values;
    let checked;
    for (let n = 0; n < typedQuestionnaires[engine]; ++n) {
        const changes = [];
        if (n % visitLength === 0) {
            // A fresh visit, answered as a whole: some fields left as they are, some questions
            // unanswered.
            if (n > 0)
                await visit(tab, siteUrl);
            values = Object.fromEntries(layout.fields.map((field) => [field.id, field.value]));
            checked = layout.questions.map(() => null);
            for (const field of layout.fields) {
                if (random.below(6) !== 0)
                    changes.push({field, change: fieldChange(random, field.maxLength)});
            }
            layout.questions.forEach((names, question) =>
                changes.push({question, name: random.pick([null, ...names])}));
        } else {
            // One answer changed, or a few: an answered question only to its other option.
            for (let count = 1 + random.below(4); count > 0; --count) {
                const {field, question} = random.pick(slots);
                if (field) {
                    changes.push({field, change: fieldChange(random, field.maxLength)});
                } else {
                    const names = layout.questions[question];
                    changes.push({question, name: checked[question] === null
                        ? random.pick(names) : names.find((name) => name !== checked[question])});
                }
            }
        }
        for (const {field, change, question, name} of changes) {
            if (field) {
                if (change.how === 'paste')
                    await tab.setClipboard(change.text);
                await click(field.at);
                await tab.press('Control+A');
                if (change.how === 'clear')
                    await tab.press(random.pick(['Delete', 'Backspace']));
                else if (change.how === 'type')
                    await tab.type(change.text);
                else
                    await tab.press('Control+V');
                values[field.id] = changedText(values[field.id], change, field.maxLength);
            } else if (name !== null && name !== checked[question]) {
                await press(layout.options[name]);
                checked[question] = name;
            }
        }
        await press(layout.calculate);
        const shown = await tab.evaluate(() => window.quenzalReadPage(false));
        record(cases, n, shown, values, checked);
        // 确定 has the focus: tapped or clicked, or Enter, Space or Escape.
        const close = random.below(4);
        if (close === 0)
            await press(shown.ok);
        else
            await tab.press(['Enter', 'Space', 'Escape'][close - 1]);
        await expect.poll(() => openBox(tab), `questionnaire ${n}`).toBeNull();
    }
    compareWithNative(layout, cases, 'typed, tapped and pasted');
    await tab.close();
});

test('answered from inside the page: the native core\'s results', async ({engineBrowser, siteUrl}) => {
    console.log(`differential: seed ${seed + 1} (QUENZAL_WEB_SEED=${seed} replays it)`);
    const random = generator(seed + 1);
    const {tab, layout} = await openQuestionnaire(engineBrowser, siteUrl,
                                                  {width: 1000, height: 800});
    const values = Object.fromEntries(layout.fields.map((field) => [field.id, field.value]));
    const questionnaires = [];
    for (let n = 0; n < scriptedQuestionnaires; ++n) {
        const texts = {};
        for (const field of layout.fields) {
            if (random.below(3) !== 0) {
                texts[field.id] = fieldChange(random, field.maxLength);
                values[field.id] = changedText(values[field.id], texts[field.id], field.maxLength);
            }
        }
        // Every question unanswered, or answered with its first or second option.
        const checked = layout.questions.map((names) => random.pick([null, ...names]));
        const unanswered = layout.questions.filter((names, index) => checked[index] === null)
            .flat();
        questionnaires.push({texts, checked, unanswered, values: {...values}});
    }
    const cases = [];
    // A few questionnaires a call: each call is a round trip, and a page drawn in the pane is
    // drawn again only when the questionnaires leave it time to.
    for (let first = 0; first < questionnaires.length; first += batchLength) {
        const batch = questionnaires.slice(first, first + batchLength);
        const shown = await tab.evaluate(async (batch) => {
            const results = [];
            for (const {texts, checked, unanswered} of batch) {
                for (const [id, {how, text}] of Object.entries(texts)) {
                    const field = document.getElementById(id);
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
                        field.setRangeText(text.slice(0, field.maxLength), 0,
                                           field.value.length, 'end');
                        field.dispatchEvent(new InputEvent('input', {
                            inputType: 'insertFromPaste', data: text, bubbles: true}));
                    }
                }
                // Unanswered as on a fresh visit: the page keeps nothing else of an option.
                for (const name of unanswered)
                    document.getElementById(name).checked = false;
                for (const name of checked) {
                    if (name !== null)
                        document.getElementById(name).closest('label').click();
                }
                document.getElementById('Button1').click();
                results.push(await window.quenzalReadPage(true));
            }
            return results;
        }, batch);
        shown.forEach((one, index) => record(cases, first + index, one,
                                             batch[index].values, batch[index].checked));
    }
    compareWithNative(layout, cases, 'answered from inside the page');
    await tab.close();
});
