// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// Says so when the browser is too old for the page, instead of leaving a questionnaire that
// does nothing. A plain script, not a module, so that a browser that cannot run the page's
// module still runs this: it looks for what the page needs that such browsers lack, and
// whether the page's own script started at all (a browser that cannot read it never starts
// it). The core's loading failing (a browser without WebAssembly under the page's policy) is
// said by app.js.
(function () {
    var tooOld = function () {
        document.getElementById('TooOld').hidden = false;
    };
    var dialogs = typeof HTMLDialogElement === 'function' &&
        typeof HTMLDialogElement.prototype.showModal === 'function';
    var needed = dialogs && typeof WebAssembly === 'object' &&
        typeof Element.prototype.replaceChildren === 'function' &&
        typeof Element.prototype.attachShadow === 'function' &&
        'noModule' in document.createElement('script');
    if (!needed) {
        tooOld();
        return;
    }
    // Modules run before this event; app.js marks the page as soon as it starts.
    document.addEventListener('DOMContentLoaded', function () {
        if (!document.documentElement.hasAttribute('data-started'))
            tooOld();
    });
})();
