// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// What every spec shares: the built site served on a free port of 127.0.0.1 by the project's own
// server (tools/web/serve.mjs), a browser of the project's engine (playwright.config.mjs names
// one project for each, engines.mjs drives them), a fresh tab for each test, the page opened and
// ready, and the form description it is made from.
import {test as base, expect} from '@playwright/test';
import {existsSync, readFileSync} from 'node:fs';
import {dirname, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {serve} from '../../tools/web/serve.mjs';
import {find, launch} from './engines.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.QUENZAL_WEB_SITE ?? resolve(here, '../../build/web/site');
const clearCachePath = '/test/clear-http-cache';

export const test = base.extend({
    // The engine of the project: chromium, firefox or webkit.
    engine: ['chromium', {option: true, scope: 'worker'}],
    // The browser's colour scheme and device pixel ratio ({colorScheme, scale}), and the viewport
    // of each test's tab ({width, height, touch}).
    browserOptions: [{}, {option: true, scope: 'worker'}],
    tabOptions: [{}, {option: true}],
    // The site, served until the worker ends; cut() takes the server away, as a network gone,
    // and restore() brings it back at the same address.
    site: [async ({}, use) => {
        if (!existsSync(resolve(siteDir, 'index.html')))
            throw new Error(`no site in ${siteDir}: build it first (make web-site)`);
        // An address that empties the browser's HTTP cache of the site, as a host can ask.
        const routes = {[clearCachePath]: (request, response) => {
            response.writeHead(200, {'Clear-Site-Data': '"cache"', 'Cache-Control': 'no-store',
                                     'Content-Type': 'text/plain; charset=utf-8'});
            response.end('cleared\n');
        }};
        let server = await serve(siteDir, 0, routes);
        const port = new URL(server.url).port;
        await use({
            url: server.url,
            // Empties the tab's HTTP cache of the site, so that only the service worker can
            // serve it afterwards.
            clearHttpCache: (tab) => tab.evaluate(
                (path) => fetch(path, {cache: 'no-store'}).then((response) => response.text()),
                clearCachePath),
            cut: async () => {
                await server?.close();
                server = null;
            },
            restore: async () => {
                server ??= await serve(siteDir, Number(port), routes);
            },
        });
        await server?.close();
    }, {scope: 'worker'}],
    siteUrl: [async ({site}, use) => use(site.url), {scope: 'worker'}],
    engineBrowser: [async ({engine, browserOptions}, use) => {
        const browser = await launch(engine, browserOptions);
        await use(browser);
        await browser.close();
    }, {scope: 'worker'}],
    tab: async ({engineBrowser: browser, tabOptions}, use) => {
        const tab = await browser.newTab(tabOptions);
        await use(tab);
        await tab.close();
    },
});

// The form description's widgets by name, in its order, read from src/window/Unit1.ui itself
// (QUENZAL_UI) rather than through the site's build tool: what the page must hold.
export function readUi() {
    const ui = readFileSync(process.env.QUENZAL_UI, 'utf8');
    const widgets = {};
    for (const [, kind, name, body] of ui.matchAll(
        /<widget class="(\w+)" name="(\w+)">([\s\S]*?)(?=<widget |<\/widget>)/g)) {
        const property = (key) => body.match(
            new RegExp(`<property name="${key}">\\s*<\\w+[^>]*>([^<]*)<`))?.[1];
        widgets[name] = {kind, text: property('text'), maxLength: property('maxLength')};
    }
    return widgets;
}

// The names of the form's controls of one class (QLineEdit, QRadioButton), in the form's order.
export function controlNames(kind) {
    return Object.entries(readUi()).filter(([, widget]) => widget.kind === kind)
        .map(([name]) => name);
}

// The About box's text, with the program's version as the build gives it (QUENZAL_VERSION).
export const aboutText = `Quenzal 版本：${process.env.QUENZAL_VERSION}`;

// Opens the site and waits until the core is loaded and the start page is in the pane.
export async function openSite(tab, siteUrl) {
    await tab.goto(siteUrl);
    await tab.waitFor(() => document.documentElement.dataset.ready === 'true');
}

// Records inside the page each companion page the pane fetches from now on, for
// takeFetchedPages(). The page fetches in the handler of the input that moves the pane, so the
// list is complete as soon as that input is done: nothing to wait for, and nothing of a later
// input counted early.
export async function recordFetchedPages(tab) {
    await tab.evaluate(() => {
        const fetchResource = window.fetch;
        window.quenzalFetchedPages = [];
        window.fetch = function (resource, ...rest) {
            const path = new URL(resource?.url ?? String(resource), location.href).pathname;
            if (/\/pages\/[^/]+\.html$/.test(path))
                window.quenzalFetchedPages.push(path.slice(path.lastIndexOf('/') + 1));
            return fetchResource.call(this, resource, ...rest);
        };
    });
}

// The pages fetched since the last call, as their files.
export function takeFetchedPages(tab) {
    return tab.evaluate(() => window.quenzalFetchedPages.splice(0));
}

// The companion pages the page fetched as it opened, from the browser's record of resources.
export function pagesFetchedAtStart(tab) {
    return tab.evaluate(() => performance.getEntriesByType('resource')
        .map((entry) => new URL(entry.name).pathname)
        .filter((path) => /\/pages\/[^/]+\.html$/.test(path))
        .map((path) => path.slice(path.lastIndexOf('/') + 1)));
}

// The page the pane shows, as the file of the site that holds it.
export function panePage(tab) {
    return tab.evaluate(() => document.getElementById('WebBrowser1').dataset.page ?? null);
}

// The label of an option button: what a user clicks or taps.
export const option = (name) => `label:has(#${name})`;

// Puts a text into a field as a script would, with the input event that typing gives.
export async function fill(tab, selector, value) {
    await tab.evaluate((selector, value) => {
        const field = document.querySelector(selector);
        field.focus();
        field.value = value;
        field.dispatchEvent(new Event('input', {bubbles: true}));
    }, selector, value);
}

// What the page shows of an element: its text as drawn, whether it is drawn, its value, whether
// it has the focus and how much of it lies in the viewport. Null when there is no such element.
export function look(tab, selector) {
    return tab.evaluate(`(selector) => {
        const element = (${find})(selector);
        if (!element)
            return null;
        const box = element.getBoundingClientRect();
        // A closed <details> keeps its content's boxes in some engines: only checkVisibility()
        // says that it is not drawn.
        const shown = box.width > 0 && box.height > 0 &&
            element.checkVisibility({visibilityProperty: true});
        const width = Math.max(0, Math.min(box.right, innerWidth) - Math.max(box.left, 0));
        const height = Math.max(0, Math.min(box.bottom, innerHeight) - Math.max(box.top, 0));
        let focused = document.activeElement;
        while (focused?.shadowRoot?.activeElement)
            focused = focused.shadowRoot.activeElement;
        return {
            text: element.innerText,
            value: element.value ?? null,
            shown,
            focused: focused === element,
            inView: shown ? (width * height) / (box.width * box.height) : 0,
            box: {x: box.x, y: box.y, width: box.width, height: box.height},
        };
    }`, selector);
}

// Which box is open ('InfoBox', 'ErrorBox' or null) and the text it shows.
export function openBox(tab) {
    return tab.evaluate(() => {
        const box = document.querySelector('dialog[open]');
        return box && {id: box.id, text: box.querySelector('.box-text').innerText};
    });
}

export {expect};
