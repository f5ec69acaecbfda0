// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The three browser engines behind one small interface, so that a test is written once for all:
//   Blink   Debian's chromium, driven by puppeteer-core over the DevTools protocol
//   Gecko   Debian's firefox-esr, driven by puppeteer-core over WebDriver BiDi
//   WebKit  WebKitGTK's MiniBrowser, driven through WebKitWebDriver (W3C WebDriver), by the
//           small client below
// Every input is a real one: pointer clicks and taps at a point of the viewport, keys pressed
// and released, text copied and pasted through the system's clipboard. Every browser runs with
// a display of its own (tools/in-session), so that nothing is shared between two tests.
//
//   const browser = await launch('webkit', {colorScheme: 'dark', scale: 3});
//   const tab = await browser.newTab({width: 360, height: 640, touch: true});
//   await tab.goto(url); await tab.tap('#Button1'); await tab.evaluate(() => document.title);
//
// Colour scheme and device pixel ratio are set for the whole browser, as WebKitGTK takes them
// only at launch; every tab is a fresh profile of its own (no cookies, no storage, no worker).
import puppeteer from 'puppeteer-core';
import {spawn, spawnSync} from 'node:child_process';
import {writeFile} from 'node:fs/promises';
import {createServer} from 'node:net';
import {createInterface} from 'node:readline';

export const engines = ['chromium', 'firefox', 'webkit'];

const programs = {
    chromium: process.env.QUENZAL_CHROMIUM ?? '/usr/bin/chromium',
    firefox: process.env.QUENZAL_FIREFOX ?? '/usr/bin/firefox-esr',
    webkit: process.env.QUENZAL_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
    webkitDriver: process.env.QUENZAL_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver',
};

// In the page: the element a selector names, where " >>> " steps into the open shadow root of
// the element before it (the companion pane draws its pages in one). Put into the functions
// that use it as source: the page's policy allows no eval there.
export function find(selector) {
    let scope = document;
    let element = null;
    for (const part of selector.split(' >>> ')) {
        element = scope.querySelector(part);
        if (!element)
            return null;
        scope = element.shadowRoot ?? element;
    }
    return element;
}

// In the page: scrolls the element into view if any of it is out of view, and gives the centre
// of its box in viewport pixels once it has stayed in place for two frames (a scroll the browser
// still owes, as Firefox's to the caret after typing, would move it under the pointer), or null
// while it is missing, not drawn or moving.
const centreOf = `async (selector) => {
    const element = (${find})(selector);
    if (!element)
        return null;
    let box = element.getBoundingClientRect();
    if (box.width === 0 || box.height === 0)
        return null;
    if (box.top < 0 || box.left < 0 || box.bottom > innerHeight || box.right > innerWidth)
        element.scrollIntoView({block: 'center', inline: 'center'});
    box = element.getBoundingClientRect();
    for (let frame = 0; frame < 2; ++frame)
        await new Promise((done) => requestAnimationFrame(done));
    const after = element.getBoundingClientRect();
    if (after.x !== box.x || after.y !== box.y)
        return null;
    return {x: box.left + box.width / 2, y: box.top + box.height / 2};
}`;

// In the page: gives the element the focus; false when there is none.
const focusOn = `(selector) => {
    const element = (${find})(selector);
    element?.focus();
    return Boolean(element);
}`;

const pause = (ms) => new Promise((resume) => setTimeout(resume, ms));

// Keys by the names tests use: 'Enter', 'Control+A', 'Space'.
const modifierNames = new Set(['Control', 'Shift', 'Alt', 'Meta']);
function parseKeys(combination) {
    const parts = combination === '+' ? ['+'] : combination.split('+');
    return {modifiers: parts.slice(0, -1), key: parts.at(-1)};
}

// What every engine's tab shares: finding things, waiting for them, the clipboard.
class Tab {
    constructor(engine) {
        this.engine = engine;
        this.messages = [];
    }

    // Runs fn(...args) in the page and gives its result (awaited when it is a promise); fn is a
    // function or a function's source, the arguments and the result travel as JSON.
    evaluate(fn, ...args) {
        throw new Error(`evaluate(${fn}, ${args}) is each engine's own`);
    }

    // The centre of what the selector names, scrolled into view first; waits for it to be drawn.
    async pointAt(selector, timeout = 10_000) {
        const deadline = Date.now() + timeout;
        for (;;) {
            const point = await this.evaluate(centreOf, selector);
            if (point)
                return point;
            if (Date.now() > deadline)
                throw new Error(`${selector}: not in the page, or not drawn`);
            await pause(50);
        }
    }

    async click(selector) {
        const {x, y} = await this.pointAt(selector);
        await this.clickAt(x, y);
    }

    async tap(selector) {
        const {x, y} = await this.pointAt(selector);
        await this.tapAt(x, y);
    }

    // Gives the element the keyboard focus, as a script would, without a click.
    async focus(selector) {
        const found = await this.evaluate(focusOn, selector);
        if (!found)
            throw new Error(`${selector}: not in the page`);
    }

    // Waits until fn(...args) in the page gives something other than false, null or undefined,
    // and gives it. What it gives must travel as JSON: an element does not.
    async waitFor(fn, ...args) {
        const deadline = Date.now() + 10_000;
        for (;;) {
            // A page still on its way gives no answer, or an error: asked again.
            const value = await this.evaluate(fn, ...args).catch(() => null);
            if (value !== false && value !== null && value !== undefined)
                return value;
            if (Date.now() > deadline)
                throw new Error(`waited 10 s in vain for ${fn}`);
            await pause(50);
        }
    }

    // The system's clipboard, through a text area of the test's own that is copied from or
    // pasted into with the keyboard, as a user does: no permission, no engine's own interface.
    async setClipboard(text) {
        await this.#scratch(text);
        await this.press('Control+A');
        await this.press('Control+C');
        await this.#dropScratch();
    }

    async readClipboard() {
        await this.#scratch('');
        await this.press('Control+V');
        return this.#dropScratch();
    }

    async #scratch(text) {
        await this.evaluate((text) => {
            const area = document.createElement('textarea');
            area.id = 'QuenzalTestClipboard';
            // Out of the way of the page's own layout; set through the style object, which the
            // page's policy allows where a style attribute would be refused.
            Object.assign(area.style, {position: 'fixed', top: '0', left: '0', width: '4px',
                                       height: '4px', opacity: '0'});
            area.value = text;
            // Inside a modal box, the only part of the page that takes the focus then.
            (document.querySelector('dialog[open]') ?? document.body).append(area);
            area.focus();
            area.select();
        }, text);
    }

    #dropScratch() {
        return this.evaluate(() => {
            const area = document.getElementById('QuenzalTestClipboard');
            area.remove();
            return area.value;
        });
    }
}

// Blink and Gecko through puppeteer-core.
class PuppeteerTab extends Tab {
    constructor(engine, context, page, touch) {
        super(engine);
        this.context = context;
        this.page = page;
        this.touch = touch;
        page.on('console', (message) => {
            if (['error', 'warn'].includes(message.type()))
                this.messages.push(message.text());
        });
        page.on('pageerror', (error) => this.messages.push(String(error.message ?? error)));
        // Every address the tab asks for, its service worker's requests aside.
        this.requests = [];
        page.on('request', (request) => this.requests.push(request.url()));
    }

    cookies() {
        return this.page.cookies();
    }

    async goto(url) {
        await this.page.goto(url, {waitUntil: 'load'});
    }

    async reload() {
        await this.page.reload({waitUntil: 'load'});
    }

    evaluate(fn, ...args) {
        if (typeof fn === 'string')
            return this.page.evaluate(`(${fn})(...${JSON.stringify(args)})`);
        return this.page.evaluate(fn, ...args);
    }

    // Runs before any script of each document the tab loads.
    async addInitScript(fn, ...args) {
        await this.page.evaluateOnNewDocument(fn, ...args);
    }

    async clickAt(x, y) {
        await this.page.mouse.click(x, y);
    }

    async tapAt(x, y) {
        await this.page.touchscreen.tap(x, y);
    }

    async type(text) {
        await this.page.keyboard.type(text);
    }

    async press(combination) {
        const {modifiers, key} = parseKeys(combination);
        const name = key === 'Space' ? ' ' : key.length === 1 ? key.toLowerCase() : key;
        for (const modifier of modifiers)
            await this.page.keyboard.down(modifier);
        await this.page.keyboard.press(name);
        for (const modifier of modifiers.reverse())
            await this.page.keyboard.up(modifier);
    }

    async screenshot(path) {
        await this.page.screenshot({path});
    }

    // The DevTools protocol, Blink only: what no other engine's driver reaches (an input
    // method's composition).
    async devtools() {
        if (this.engine !== 'chromium')
            return null;
        return this.page.createCDPSession();
    }

    async close() {
        await (this.context ? this.context.close() : this.page.close());
    }
}

class PuppeteerBrowser {
    constructor(engine, browser, {scale, screenReader}) {
        this.engine = engine;
        this.browser = browser;
        this.scale = scale;
        this.screenReader = screenReader;
    }

    async newTab({width = 1280, height = 720, touch = false} = {}) {
        // A screen reader reads the live regions of the window that was active last, and with
        // no window manager that is the browser's first: the tab opens there, rather than with a
        // profile of its own in a new window, and the blank one the browser opened with goes.
        const context = this.screenReader ? null : await this.browser.createBrowserContext();
        const blank = context ? [] : await this.browser.defaultBrowserContext().pages();
        const page = await (context ?? this.browser.defaultBrowserContext()).newPage();
        for (const other of blank)
            await other.close();
        await page.setViewport({width, height, deviceScaleFactor: this.scale, hasTouch: touch,
                                isMobile: touch});
        return new PuppeteerTab(this.engine, context, page, touch);
    }

    async close() {
        await this.browser.close();
    }
}

// Chromium's own network features are off: the machines that test have no network.
const chromiumArgs = [
    '--no-sandbox',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-quic',
    '--lang=zh-CN',
];

async function launchPuppeteer(engine, {colorScheme, scale, prefs, screenReader}) {
    const headless = !process.env.DISPLAY;
    const browser = engine === 'chromium'
        ? await puppeteer.launch({browser: 'chrome', executablePath: programs.chromium,
                                  headless, args: [...chromiumArgs,
                                      `--blink-settings=preferredColorScheme=${colorScheme === 'dark' ? 0 : 1}`,
                                      // Blink builds the pages' accessibility tree only once
                                      // asked, and a screen reader that starts first never asks.
                                      ...(screenReader ? ['--force-renderer-accessibility'] : [])]})
        : await puppeteer.launch({browser: 'firefox', executablePath: programs.firefox, headless,
                                  extraPrefsFirefox: {
                                      // 0 dark, 1 light.
                                      'layout.css.prefers-color-scheme.content-override':
                                          colorScheme === 'dark' ? 0 : 1,
                                      'intl.accept_languages': 'zh-CN',
                                      'browser.safebrowsing.malware.enabled': false,
                                      'browser.safebrowsing.phishing.enabled': false,
                                      'network.connectivity-service.enabled': false,
                                      'network.captive-portal-service.enabled': false,
                                      ...prefs,
                                  }});
    return new PuppeteerBrowser(engine, browser, {colorScheme, scale, screenReader});
}

// WebKit through WebKitWebDriver, which starts a MiniBrowser for each session: a tab is a
// session. MiniBrowser full screen has no toolbar, so the window's size is the viewport's.
const keyCodes = {
    Enter: '\uE007', Tab: '\uE004', Escape: '\uE00C', Space: '\uE00D', Backspace: '\uE003',
    Delete: '\uE017', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014',
    ArrowDown: '\uE015', Home: '\uE011', End: '\uE010', Control: '\uE009', Shift: '\uE008',
    Alt: '\uE00A', Meta: '\uE03D',
};

class WebDriverTab extends Tab {
    constructor(browser, session) {
        super('webkit');
        this.browser = browser;
        this.session = session;
    }

    command(method, path, body) {
        return this.browser.command(method, `/session/${this.session}${path}`, body);
    }

    // WebDriver does not say which addresses a page asks for.
    get requests() {
        return null;
    }

    cookies() {
        return this.command('GET', '/cookie');
    }

    async goto(url) {
        await this.command('POST', '/url', {url});
    }

    async reload() {
        await this.command('POST', '/refresh', {});
    }

    async evaluate(fn, ...args) {
        // A script's result travels as JSON: wrapped, so that an error inside comes back as one.
        const script = `const done = arguments[arguments.length - 1];
            Promise.resolve().then(() => (${fn}).apply(null, ${JSON.stringify(args)}))
                .then((value) => done({value: value === undefined ? null : value}),
                      (error) => done({error: String(error && error.stack || error)}));`;
        const result = await this.command('POST', '/execute/async', {script, args: []});
        if (result?.error)
            throw new Error(`in the page: ${result.error}`);
        return result?.value;
    }

    addInitScript() {
        throw new Error('WebDriver runs no script before a page\'s own');
    }

    async clickAt(x, y) {
        await this.#pointer('mouse', x, y);
    }

    async tapAt(x, y) {
        await this.#pointer('touch', x, y);
    }

    async #pointer(pointerType, x, y) {
        await this.command('POST', '/actions', {actions: [{
            type: 'pointer', id: pointerType, parameters: {pointerType},
            actions: [
                {type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport'},
                {type: 'pointerDown', button: 0},
                {type: 'pointerUp', button: 0},
            ],
        }]});
        await this.command('DELETE', '/actions');
    }

    async #keys(actions) {
        await this.command('POST', '/actions', {actions: [{type: 'key', id: 'keyboard', actions}]});
    }

    async type(text) {
        const actions = [];
        for (const character of text)
            actions.push({type: 'keyDown', value: character}, {type: 'keyUp', value: character});
        await this.#keys(actions);
    }

    async press(combination) {
        const {modifiers, key} = parseKeys(combination);
        const value = (name) => keyCodes[name] ?? (modifierNames.has(name) ? null : name.toLowerCase());
        const keys = [...modifiers, key].map((name) => {
            const code = value(name);
            if (code === null)
                throw new Error(`no key ${name}`);
            return code;
        });
        await this.#keys([...keys.map((code) => ({type: 'keyDown', value: code})),
                          ...keys.reverse().map((code) => ({type: 'keyUp', value: code}))]);
    }

    async screenshot(path) {
        await writeFile(path, Buffer.from(await this.command('GET', '/screenshot'), 'base64'));
    }

    devtools() {
        return null;
    }

    async close() {
        this.browser.tabs.delete(this);
        await this.browser.command('DELETE', `/session/${this.session}`).catch(() => {});
    }
}

async function freePort() {
    const server = createServer();
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    const {port} = server.address();
    await new Promise((done) => server.close(done));
    return port;
}

class WebDriverBrowser {
    constructor(driver, url, {colorScheme, scale}) {
        this.engine = 'webkit';
        this.driver = driver;
        this.url = url;
        this.colorScheme = colorScheme;
        this.scale = scale;
        this.tabs = new Set();
        // MiniBrowser writes the pages' console messages on its standard output, which the
        // driver passes on: each goes to the tabs open (a test has one at a time).
        createInterface({input: driver.stdout}).on('line', (line) => {
            const message = line.match(/^CONSOLE \w+ (ERROR|WARN\w*) (.*)$/);
            if (message) {
                for (const tab of this.tabs)
                    tab.messages.push(message[2]);
            }
        });
    }

    // A command that gets no answer within a minute and a half fails, by its name: the driver's
    // own limits (a script 60 s, a page's load 60 s) are shorter.
    async command(method, path, body) {
        const response = await fetch(this.url + path, {
            method,
            headers: body ? {'Content-Type': 'application/json'} : {},
            body: body && JSON.stringify(body),
            signal: AbortSignal.timeout(90_000),
        }).catch((error) => {
            throw new Error(`WebDriver ${method} ${path} ${JSON.stringify(body)?.slice(0, 200)}: ${error.message}`);
        });
        const {value} = await response.json();
        if (!response.ok)
            throw new Error(`WebDriver ${method} ${path}: ${value?.error}: ${value?.message}`);
        return value;
    }

    async newTab({width = 1280, height = 720} = {}) {
        const args = ['--automation', '--full-screen',
                      '--enable-write-console-messages-to-stdout=true'];
        if (this.colorScheme === 'dark')
            args.push('--dark-mode');
        const {sessionId} = await this.command('POST', '/session', {capabilities: {alwaysMatch: {
            'webkitgtk:browserOptions': {binary: programs.webkit, args},
        }}});
        const tab = new WebDriverTab(this, sessionId);
        this.tabs.add(tab);
        await tab.command('POST', '/window/rect', {width, height});
        await tab.command('POST', '/timeouts', {script: 60_000, pageLoad: 60_000});
        return tab;
    }

    async close() {
        for (const tab of [...this.tabs])
            await tab.close();
        this.driver.kill();
    }
}

async function launchWebKit({colorScheme, scale}) {
    // With no window manager the X server gives the keyboard to the window under the pointer,
    // and WebKit draws no focus ring in a window without it: the pointer goes to the corner
    // where every MiniBrowser window lies.
    if (process.env.DISPLAY)
        spawnSync('xdotool', ['mousemove', '1', '1']);
    const port = await freePort();
    // The device pixel ratio is GTK's scale, read by MiniBrowser as it starts.
    const driver = spawn(programs.webkitDriver, [`--port=${port}`], {
        stdio: ['ignore', 'pipe', 'inherit'],
        env: {...process.env, GDK_SCALE: String(scale), LANGUAGE: 'zh_CN', LANG: 'C.UTF-8'},
    });
    const url = `http://127.0.0.1:${port}`;
    for (let tries = 0; ; ++tries) {
        try {
            const response = await fetch(`${url}/status`);
            if ((await response.json()).value?.ready)
                break;
        } catch {
            if (driver.exitCode !== null || tries > 200)
                throw new Error('WebKitWebDriver did not start');
        }
        await pause(50);
    }
    return new WebDriverBrowser(driver, url, {colorScheme, scale});
}

// A browser of the engine named, light or dark, at the device pixel ratio given; `prefs` are
// Gecko's preferences (about:config), for a Firefox made to lack a feature; `screenReader` for a
// browser that a screen reader reads.
export async function launch(engine, {colorScheme = 'light', scale = 1, prefs = {},
                                      screenReader = false} = {}) {
    if (engine === 'webkit')
        return launchWebKit({colorScheme, scale});
    if (engine === 'chromium' || engine === 'firefox')
        return launchPuppeteer(engine, {colorScheme, scale, prefs, screenReader});
    throw new Error(`no engine ${engine}: one of ${engines.join(', ')}`);
}
