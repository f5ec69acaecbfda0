// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The page's questionnaire is the window's: every caption, option text, maximum length and
// initial text as src/window/Unit1.ui has it, in the questions' order, under the controls' names; each
// question a group with its caption as legend; no Exit.
import {test, expect, openSite, option, readUi, controlNames} from './site.mjs';

test('the questionnaire is the form description\'s', async ({tab, siteUrl}) => {
    const ui = readUi();
    await openSite(tab, siteUrl);
    const form = await tab.evaluate(() => ({
        legends: [...document.querySelectorAll('fieldset.question > legend')]
            .map((legend) => ({id: legend.id, text: legend.textContent})),
        fields: [...document.querySelectorAll('input.number')].map((field) => ({
            id: field.id, maxLength: field.maxLength, value: field.value,
            inputMode: field.inputMode, label: field.labels[0]?.textContent
                ?? document.getElementById(field.getAttribute('aria-labelledby')).textContent,
        })),
        options: [...document.querySelectorAll('input[type=radio]')].map((option) => ({
            id: option.id, group: option.name, checked: option.checked,
            text: option.labels[0].textContent, legend: option.closest('fieldset').id,
        })),
        calculate: document.getElementById('Button1').textContent,
        exit: document.getElementById('N2'),
        about: document.getElementById('N4')?.textContent,
        pane: document.getElementById('WebBrowser1').getAttribute('aria-label'),
    }));

    // Every question in order, each legend one of the window's labels with its caption.
    const questions = Object.values(ui).filter(({kind, text}) =>
        kind === 'QLabel' && /^\(\d+\) /.test(text ?? ''));
    expect(form.legends).toHaveLength(questions.length);
    form.legends.forEach(({id, text}, index) => {
        expect(ui[id]?.kind).toBe('QLabel');
        expect(text).toBe(ui[id].text);
        expect(text.startsWith(`(${index + 1}) `)).toBe(true);
    });

    expect(form.fields.map((field) => field.id)).toEqual(controlNames('QLineEdit'));
    for (const field of form.fields) {
        expect(field.maxLength).toBe(Number(ui[field.id].maxLength));
        expect(field.value).toBe(ui[field.id].text ?? '');
        expect(field.inputMode).toBe('numeric');
        expect(field.label.length).toBeGreaterThan(0);
    }
    // Question 6's second field has the second label.
    expect(form.fields[4].label).toBe(ui.Label8.text);

    expect(form.options.map((option) => option.id)).toEqual(controlNames('QRadioButton'));
    for (const option of form.options) {
        expect(option.text).toBe(ui[option.id].text);
        expect(option.checked).toBe(false);
        expect(option.group).toBe(option.legend);
    }
    const pairs = new Set(form.options.map((option) => option.group));
    expect(pairs.size).toBe(form.options.length / 2);

    expect(form.calculate).toBe(ui.Button1.text);
    expect(form.exit).toBeNull();
    expect(form.about).toBe('关于');
    expect(form.pane).toBe('配套网页');
});

test('choosing one option of a question leaves every other question alone', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    await tab.click(option('Rb2Y'));
    await tab.click(option('Rb3Y'));
    await tab.click(option('Rb2N'));
    const checked = await tab.evaluate(() =>
        [...document.querySelectorAll('input[type=radio]:checked')].map((option) => option.id));
    expect(checked).toEqual(['Rb2N', 'Rb3Y']);
});
