// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The questionnaire page. It gathers the answers from the form and shows what the core, compiled
// to WebAssembly, decides: the report or the error, the About text, the companion page. No rule,
// text or table of the program lives here; the controls carry the window's names.

// The first paint comes first: nothing of the page's own start-up runs before the page has been
// drawn (or a tenth of a second has passed, in a hidden tab, which draws nothing), since the
// browser would otherwise run it ahead of the first frame whenever the scripts arrive early. Then
// the core is asked for, and downloads and compiles while the page wires up what needs no rule:
// the fields, the boxes, the menus, the pane. What asks the core comes once it is there. Nobody
// can type or tap before there is a page to see.
// Started: support.js says the browser is too old when this never happens.
document.documentElement.dataset.started = 'true';
const drawn = new Promise((resume) => {
    requestAnimationFrame(() => setTimeout(resume));
    setTimeout(resume, 100);
});
// The core's loader is imported only then too: fetched and compiled earlier, it would be handled
// on the page's thread while the first frame waits.
const coreLoading = drawn.then(() => import('./quenzal-core.js'))
    .then(({default: createCore}) => createCore());
let core = null;

const call = (name, ...args) => core[`_quenzal_${name}`](...args);
const text = (pointer) => core.UTF8ToString(pointer);

// A JavaScript string as a NUL-terminated UTF-8 copy in the module's memory, for the length of
// one call. Explicit lengths, so a pasted NUL reaches the core as it is.
function withString(value, use) {
    const length = core.lengthBytesUTF8(value);
    const pointer = core._malloc(length + 1);
    try {
        core.stringToUTF8(value, pointer, length + 1);
        return use(pointer, length);
    } finally {
        core._free(pointer);
    }
}

// Lets the browser draw and take input between two pieces of start-up work, so that neither
// holds up a tap for long.
const nextTask = () => new Promise((resume) => setTimeout(resume));

await drawn;

const numberFields = [...document.querySelectorAll('input.number')];
const options = [...document.querySelectorAll('input[type=radio]')];

// Typing puts digits only into the number fields, from the keyboard or an input method; pasted
// and dropped text is left alone, as in the window.
const nonDigits = /[^0-9]/g;

for (const field of numberFields) {
    field.addEventListener('beforeinput', (event) => {
        if (event.inputType !== 'insertText' || event.data === null)
            return;
        const digits = event.data.replace(nonDigits, '');
        if (digits === event.data)
            return;
        event.preventDefault();
        if (digits)
            document.execCommand('insertText', false, digits);
    });
    // What an input method commits cannot be refused before it lands: cut it to its digits
    // afterwards, in the place the composition took.
    let before = null;
    field.addEventListener('compositionstart', () => {
        before = {value: field.value, start: field.selectionStart, end: field.selectionEnd};
    });
    field.addEventListener('compositionend', (event) => {
        if (before === null)
            return;
        const {value, start, end} = before;
        before = null;
        const committed = event.data ?? '';
        const digits = committed.replace(nonDigits, '');
        if (digits === committed)
            return;
        const room = Math.max(0, field.maxLength - (value.length - (end - start)));
        const kept = digits.slice(0, room);
        field.value = value.slice(0, start) + kept + value.slice(end);
        field.setSelectionRange(start + kept.length, start + kept.length);
    });
}

// The boxes: modal, titled with the page's title, with 确定. When one closes, the keyboard focus
// goes back where it was before it opened.
function showBox(box, message, {shareable = false} = {}) {
    const shown = box.querySelector('.box-text');
    // The report's lines are parted by a lone carriage return, which HTML would show as a blank.
    shown.replaceChildren();
    message.split('\r').forEach((line, index) => {
        if (index > 0)
            shown.append(document.createElement('br'));
        shown.append(line);
    });
    box.dataset.text = message;
    // 分享 is for a result only, not for About.
    box.querySelector('#ShareResult')?.toggleAttribute('hidden', !shareable);
    const focused = document.activeElement;
    box.addEventListener('close', () => {
        // Once the focus is back.
        sayUntoldAfter(400);
        // The close event comes after the box has gone, and the browser handles input first: a
        // click that has already put the focus somewhere else keeps it there.
        const now = document.activeElement;
        if (now && now !== document.body && now !== focused && !box.contains(now))
            return;
        if (focused instanceof HTMLElement && focused.isConnected)
            focused.focus();
    }, {once: true});
    paneStatus.textContent = '';
    box.showModal();
}

for (const box of document.querySelectorAll('dialog.box')) {
    box.querySelector('.box-ok').addEventListener('click', () => box.close());
    // Ctrl+C with nothing selected copies the whole text, its lines as shown. Not every browser
    // fires a copy event when nothing is selected (Firefox does not), so the key itself does it.
    box.addEventListener('keydown', (event) => {
        if (!box.dataset.text || !(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey ||
            event.key.toLowerCase() !== 'c')
            return;
        const selection = document.getSelection();
        if (selection && !selection.isCollapsed && box.contains(selection.anchorNode))
            return;
        event.preventDefault();
        navigator.clipboard?.writeText(box.dataset.text.replaceAll('\r', '\n')).catch(() => {});
    });
}

// The companion pane: the site's pages drawn inside the page, their links followed through the
// core's table of addresses. Each navigation replaces the one before, also one still loading.
const pane = document.getElementById('WebBrowser1');
const paneStatus = document.getElementById('PaneStatus');
const notice = document.getElementById('PaneNotice');
const noticeText = document.getElementById('PaneNoticeText');
const shadow = pane.attachShadow({mode: 'open'});
for (const sheet of ['pages/site.css', 'pane.css']) {
    const link = document.createElement('link');
    link.rel = 'stylesheet';
    link.href = sheet;
    shadow.append(link);
}
const sitePage = document.createElement('div');
shadow.append(sitePage);
let navigation = 0;

function paneInView() {
    const box = pane.getBoundingClientRect();
    return box.top < window.innerHeight - 48 && box.bottom > 48;
}

async function navigate(file, {announce = true} = {}) {
    const current = ++navigation;
    let source;
    try {
        const response = await fetch(`pages/${file}`);
        if (!response.ok)
            return;
        source = await response.text();
    } catch {
        // Offline before the site was ever cached: the pane keeps its page, and the
        // questionnaire works the same, as the window's does without the site.
        return;
    }
    if (current !== navigation)
        return;
    const page = new DOMParser().parseFromString(source, 'text/html');
    sitePage.className = `site-page ${page.body.className}`.trim();
    sitePage.lang = page.documentElement.lang;
    sitePage.replaceChildren(...[...page.body.childNodes].map((node) => document.adoptNode(node)));
    // A new page starts at its top. The first needs no reset: setting the position would lay out
    // the whole page at once, in the middle of start-up, rather than in the next frame.
    if (pane.dataset.page)
        pane.scrollTop = 0;
    pane.dataset.page = file;
    if (!announce)
        return;
    // Heard by screen readers, and on a phone, where the pane lies below the questions, seen
    // without leaving the question.
    const heading = sitePage.querySelector('h1')?.textContent ?? page.title;
    tellPane(heading);
    noticeText.textContent = heading;
    showNotice(!paneInView());
}

// The pane's new page is said to screen readers once no modal box hides the rest of the page:
// said while a box is open, Firefox and WebKit never say it, and Chromium says it when the box
// closes. Said after the box, it follows the focus's return. And the status is empty while a box
// is open: Chromium says all of it again whenever a modal box closes.
let untold = null;

function tellPane(heading) {
    untold = heading;
    // Emptied first, so that the same page twice is said twice.
    paneStatus.textContent = '';
    sayUntoldAfter(100);
}

function sayUntoldAfter(ms) {
    setTimeout(() => {
        if (untold === null || document.querySelector('dialog[open]'))
            return;
        paneStatus.textContent = untold;
        untold = null;
    }, ms);
}

shadow.addEventListener('click', (event) => {
    const link = event.target.closest?.('a[href]');
    if (!link)
        return;
    const href = link.getAttribute('href');
    // Another site's page opens outside, in a tab of its own.
    if (/^[a-z][a-z0-9+.-]*:|^\/\//i.test(href)) {
        link.target = '_blank';
        link.rel = 'noopener noreferrer';
        return;
    }
    event.preventDefault();
    // Read as the publisher's site reads its own links, whatever folder this site is hosted in.
    const address = new URL(href, 'https://site.invalid/soft/Velharo.aspx');
    navigate(withString(address.pathname + address.search, (pointer) => text(call('page_at', pointer))));
});

// The notice lies over the bottom of the page: while it is there, the page leaves room below
// its end for it, so that the last question and 计算 can be scrolled above it, and the control
// with the keyboard focus is never under it.
let focusedOutside = null;

function uncoverFocus() {
    const focused = document.activeElement;
    if (notice.hidden || !focused || focused === document.body || notice.contains(focused))
        return;
    // An option shows as its whole label.
    const box = (focused.closest('label') ?? focused).getBoundingClientRect();
    const top = notice.getBoundingClientRect().top - 8;
    if (box.bottom > top)
        window.scrollBy(0, Math.min(box.bottom - top, Math.max(0, box.top)));
}

function showNotice(shown) {
    const hadFocus = notice.contains(document.activeElement);
    notice.hidden = !shown;
    document.documentElement.style.setProperty(
        '--notice-room', shown ? `${notice.getBoundingClientRect().height + 16}px` : '0px');
    if (shown)
        uncoverFocus();
    else if (hadFocus && focusedOutside?.isConnected)
        focusedOutside.focus({preventScroll: true});
}

document.addEventListener('focusin', (event) => {
    if (notice.contains(event.target))
        return;
    focusedOutside = event.target;
    uncoverFocus();
});
window.addEventListener('resize', () => {
    if (!notice.hidden)
        showNotice(true);
});

document.getElementById('PaneNoticeShow').addEventListener('click', () => {
    showNotice(false);
    pane.scrollIntoView({block: 'start'});
    pane.focus({preventScroll: true});
});
document.getElementById('PaneNoticeClose').addEventListener('click', () => showNotice(false));
new IntersectionObserver((entries) => {
    if (entries.some((entry) => entry.isIntersecting))
        showNotice(false);
}, {threshold: 0.25}).observe(pane);

// A menu closes when the focus or a click goes elsewhere, or with Escape.
for (const menu of document.querySelectorAll('details.menu')) {
    menu.addEventListener('focusout', (event) => {
        if (!menu.contains(event.relatedTarget))
            menu.open = false;
    });
    menu.addEventListener('keydown', (event) => {
        if (event.key === 'Escape' && menu.open) {
            menu.open = false;
            menu.querySelector('summary').focus();
        }
    });
}
document.addEventListener('click', (event) => {
    for (const menu of document.querySelectorAll('details.menu[open]')) {
        if (!menu.contains(event.target))
            menu.open = false;
    }
});

// A browser that cannot compile the core under the page's policy (older than its
// 'wasm-unsafe-eval') is too old for the page, and is told so.
try {
    core = await coreLoading;
} catch (error) {
    document.getElementById('TooOld').hidden = false;
    throw error;
}
await nextTask();

const title = text(call('title'));
document.title = title;
for (const heading of document.querySelectorAll('#InfoBoxTitle, #ErrorBoxTitle'))
    heading.textContent = title;

for (const option of options) {
    option.addEventListener('change', () => {
        if (!option.checked)
            return;
        const page = withString(option.id, (pointer) => text(call('page_for_option', pointer)));
        if (page)
            navigate(page);
    });
}

document.getElementById('Button1').addEventListener('click', () => {
    call('reset');
    for (const field of numberFields) {
        withString(field.id, (name) =>
            withString(field.value, (value, length) => call('set_field', name, value, length)));
    }
    for (const option of options) {
        if (option.checked)
            withString(option.id, (name) => call('check_option', name));
    }
    const calculated = call('calculate') === 1;
    const message = text(call('box_text'));
    if (!calculated) {
        showBox(document.getElementById('ErrorBox'), message);
        return;
    }
    const page = text(call('page_after_calculation'));
    if (page)
        navigate(page);
    showBox(document.getElementById('InfoBox'), message, {shareable: true});
});

// 分享 passes the result on as a picture; its code is fetched only when it is first asked for.
document.getElementById('ShareResult').addEventListener('click', async () => {
    const {shareResult, siteAddress} = await import('./share.js');
    const box = document.getElementById('InfoBox');
    await shareResult({title: document.title, lines: box.dataset.text.split('\r'),
                       address: await siteAddress()});
});

const about = document.getElementById('N4');
about?.addEventListener('click', () => {
    const menu = about.closest('details');
    menu.open = false;
    // The item is hidden with its menu: the box gives the focus back to the menu's button.
    menu.querySelector('summary').focus();
    showBox(document.getElementById('InfoBox'), text(call('about_text')));
});

// The start page is asked for in the same task as the options are wired: an answer chosen at
// once still takes the pane after it.
await navigate(text(call('start_page')), {announce: false});
document.documentElement.dataset.ready = 'true';

// Nothing of a questionnaire is kept, as in the window: a page that the browser brings back from
// its memory (back, then forward) starts afresh, as a reload does.
window.addEventListener('pageshow', (event) => {
    if (event.persisted)
        location.reload();
});

// After the first visit the site works offline, and browsers offer to install it. The worker
// fetches every file of the site once more: only after the page has loaded, when the browser is
// idle, so that it takes nothing from the first visit.
if ('serviceWorker' in navigator) {
    // A browser that refuses workers (in-app browsers may) still has the whole page.
    const register = () => navigator.serviceWorker.register('sw.js').catch(() => {});
    const whenIdle = () => (window.requestIdleCallback
        ? requestIdleCallback(register, {timeout: 500})
        : setTimeout(register));
    if (document.readyState === 'complete')
        whenIdle();
    else
        window.addEventListener('load', whenIdle, {once: true});
}
