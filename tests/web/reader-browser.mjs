// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The site open in one engine for a screen reader (screen_reader_check.py): served on a free
// port of 127.0.0.1, opened in a browser whose accessibility tree is on (engines.mjs), ready once
// the core is loaded. It prints "ready" then, and takes commands a line each on its standard
// input, answering each with a line once done:
//   focus SELECTOR   gives the element the keyboard focus, as a click would: the long ways
//                    through the questions are not what the check listens to
// It closes the browser when its standard input ends. Every other input is the user's keys.
//
// usage: node tests/web/reader-browser.mjs chromium|firefox|webkit
import {createInterface} from 'node:readline';
import {serve} from '../../tools/web/serve.mjs';
import {launch} from './engines.mjs';
import {openSite, siteDir} from './site.mjs';

const server = await serve(siteDir, 0);
const browser = await launch(process.argv[2], {screenReader: true});
const tab = await browser.newTab();
await openSite(tab, server.url);
console.log('ready');

let closing = null;
const close = () => (closing ??= browser.close().finally(() => server.close()));
process.on('SIGTERM', close);
const commands = createInterface({input: process.stdin});
commands.on('close', close);
for await (const line of commands) {
    const [command, ...rest] = line.split(' ');
    if (command === 'focus')
        await tab.focus(rest.join(' '));
    else
        throw new Error(`no command ${command}`);
    console.log('done');
}
