// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The browsers the site supports run it whole; a browser too old for it is told so, in
// Chinese, instead of being left with a questionnaire that does nothing; within the range what
// a browser lacks degrades visibly (the keyboard focus on an option without :has()); a refused
// service worker is no error.
import {test, expect, openSite, look, siteDir} from './site.mjs';
import {launch} from './engines.mjs';
import {serve} from '../../tools/web/serve.mjs';

const tooOld = async (tab) => {
    const notice = await look(tab, '#TooOld');
    return notice.shown ? notice.text : null;
};

test('a supported browser runs the page and is told nothing', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    expect(await tooOld(tab)).toBeNull();
});

// Each way a browser outside the range fails the page, made in a browser of today: the script
// run before the page's own takes away what an older browser lacks.
const lacks = {
    'no <dialog>': () => {
        delete window.HTMLDialogElement;
    },
    'no replaceChildren': () => {
        delete Element.prototype.replaceChildren;
    },
    // The page's policy then refuses to compile the core, as it does in a browser older than
    // 'wasm-unsafe-eval'.
    'no WebAssembly under the policy': () => {
        const refuse = () => Promise.reject(new WebAssembly.CompileError('refused by the policy'));
        WebAssembly.instantiateStreaming = refuse;
        WebAssembly.instantiate = refuse;
        WebAssembly.compileStreaming = refuse;
        WebAssembly.compile = refuse;
    },
};

for (const [lack, take] of Object.entries(lacks)) {
    test(`a browser too old for the page is told so: ${lack}`, async ({tab, siteUrl, engine}) => {
        test.skip(engine === 'webkit', 'WebDriver runs no script before the page\'s own');
        await tab.addInitScript(take);
        await tab.goto(siteUrl);
        await expect.poll(() => tooOld(tab)).toMatch(/浏览器太旧了/);
    });
}

// A browser that cannot read the page's module (top-level await, Safari 15) never starts it:
// the page served with a module that this engine cannot read either.
test('a browser that cannot read the page\'s script is told so', async ({tab}) => {
    const unreadable = await serve(siteDir, 0, {'/app.js': (request, response) => {
        response.writeHead(200, {'Content-Type': 'text/javascript; charset=utf-8'});
        response.end('export const = ;\n');
    }});
    try {
        await tab.goto(unreadable.url);
        await expect.poll(() => tooOld(tab)).toMatch(/浏览器太旧了/);
    } finally {
        await unreadable.close();
    }
});

// A browser without :has() (Firefox before 121) drops every rule that names it: the option's
// button then shows the focus itself.
test('the keyboard focus shows on an option without :has()', async ({tab, siteUrl}) => {
    await openSite(tab, siteUrl);
    const ring = () => tab.evaluate(() => {
        const option = document.getElementById('Rb2Y');
        const label = getComputedStyle(option.closest('label'));
        const button = getComputedStyle(option);
        const width = (style) => style.outlineStyle === 'none' ? 0 : parseFloat(style.outlineWidth);
        return {focused: document.activeElement === option,
                ring: Math.max(width(label), width(button))};
    });
    const focusOption = async () => {
        await tab.focus('#Edit1');
        await tab.press('Tab');
        for (let step = 0; step < 20 && (await tab.evaluate(() => document.activeElement.id)) !== 'Rb2Y'; ++step)
            await tab.press('Tab');
    };
    await focusOption();
    expect(await ring()).toEqual({focused: true, ring: 3});
    await tab.evaluate(() => {
        for (const sheet of document.styleSheets) {
            for (let index = sheet.cssRules.length - 1; index >= 0; --index) {
                if (sheet.cssRules[index].cssText.includes(':has('))
                    sheet.deleteRule(index);
            }
        }
    });
    await focusOption();
    expect(await ring()).toEqual({focused: true, ring: 3});
});

test('a service worker refused is no error', async ({tab, siteUrl, engine}) => {
    test.skip(engine === 'webkit', 'WebDriver runs no script before the page\'s own');
    await tab.addInitScript(() => {
        // Every document, the blank one before the page's too, which has no workers at all.
        if (navigator.serviceWorker) {
            navigator.serviceWorker.register = () =>
                Promise.reject(new DOMException('no workers here', 'SecurityError'));
        }
    });
    await openSite(tab, siteUrl);
    await tab.evaluate(() => new Promise((done) => setTimeout(done, 1000)));
    expect(await tab.evaluate(() => navigator.serviceWorker.controller)).toBeNull();
    expect(tab.messages).toEqual([]);
    expect(await tooOld(tab)).toBeNull();
});

// Firefox with its service workers switched off, as some in-app browsers have them.
test('a browser without service workers runs the page', async ({engine, siteUrl}) => {
    test.skip(engine !== 'firefox', 'switched off through Gecko\'s preferences');
    const browser = await launch(engine, {prefs: {'dom.serviceWorkers.enabled': false}});
    try {
        const tab = await browser.newTab();
        await openSite(tab, siteUrl);
        expect(await tab.evaluate(() => 'serviceWorker' in navigator)).toBe(false);
        expect(tab.messages).toEqual([]);
        expect(await tooOld(tab)).toBeNull();
    } finally {
        await browser.close();
    }
});
