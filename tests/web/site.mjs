// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// What every spec shares: the built site served on a free port of 127.0.0.1 by the project's own
// server (tools/web/serve.mjs), the page opened and ready, and the form description it is made
// from.
import {test as base, expect} from '@playwright/test';
import {spawn} from 'node:child_process';
import {existsSync, readFileSync} from 'node:fs';
import {dirname, resolve} from 'node:path';
import {createInterface} from 'node:readline';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.QUENZAL_WEB_SITE ?? resolve(here, '../../build/web/site');

export const test = base.extend({
    siteUrl: [async ({}, use) => {
        if (!existsSync(resolve(siteDir, 'index.html')))
            throw new Error(`no site in ${siteDir}: build it first (make web-site)`);
        const server = spawn(process.execPath, [resolve(here, '../../tools/web/serve.mjs'), siteDir],
                             {stdio: ['ignore', 'pipe', 'inherit']});
        const [url] = await new Promise((resolveLine, reject) => {
            server.on('error', reject);
            createInterface({input: server.stdout}).once('line', (line) => resolveLine([line]));
        });
        await use(url);
        server.kill();
    }, {scope: 'worker'}],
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

// Opens the site and waits until the core is loaded and the start page is in the pane.
export async function openSite(page, siteUrl) {
    await page.goto(siteUrl);
    await expect(page.locator('html[data-ready=true]')).toHaveCount(1);
}

// Records inside the page each companion page the pane fetches, for takeFetchedPages(). The
// page fetches in the handler of the input that moves the pane, so the list is complete as soon
// as that input is done: nothing to wait for, and nothing of a later input counted early.
export async function recordFetchedPages(page) {
    await page.addInitScript(() => {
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
export function takeFetchedPages(page) {
    return page.evaluate(() => window.quenzalFetchedPages.splice(0));
}

// The page the pane shows, as the file of the site that holds it.
export async function panePage(page) {
    return page.locator('#WebBrowser1').getAttribute('data-page');
}

export {expect};
