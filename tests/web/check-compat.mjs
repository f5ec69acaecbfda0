// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The page's scripts and style sheets against the browsers the site supports
// (src/web/.browserslistrc): eslint-plugin-compat for what the scripts call, stylelint's
// no-unsupported-browser-features (caniuse's data, through doiuse) for what the sheets use. Each
// finding is printed; any fails the check.
//   node tests/web/check-compat.mjs
import compat from 'eslint-plugin-compat';
import {ESLint} from 'eslint';
import stylelint from 'stylelint';
import {dirname, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const web = resolve(here, '../../src/web');

const eslint = new ESLint({
    cwd: web,
    overrideConfigFile: true,
    overrideConfig: [{
        files: ['**/*.js'],
        plugins: {compat},
        languageOptions: {ecmaVersion: 2022, sourceType: 'module', globals: {}},
        rules: {'compat/compat': 'error'},
    }, {
        files: ['support.js'],
        languageOptions: {sourceType: 'script'},
    }],
});
const scripts = await eslint.lintFiles(['app.js', 'share.js', 'support.js', 'sw.js']);

const sheets = await stylelint.lint({
    files: ['style.css', 'pane.css', '../pane/site/site.css', '../pane/site/site-dark.css']
        .map((file) => resolve(web, file)),
    configBasedir: here,
    config: {
        plugins: ['stylelint-no-unsupported-browser-features'],
        rules: {
            'plugin/no-unsupported-browser-features': [true, {
                severity: 'error',
                // Partly supported: where a browser lacks it, the rule is dropped and what it
                // adds is missing, never the page. :has() rings the whole option (Firefox 115
                // rings the button itself); text-size-adjust is a hint.
                ignore: ['css-has', 'text-size-adjust'],
                ignorePartialSupport: true,
            }],
        },
    },
});

let findings = 0;
for (const {filePath, messages} of scripts) {
    for (const message of messages) {
        ++findings;
        console.log(`${filePath}:${message.line}:${message.column}: ${message.message}`);
    }
}
for (const {source, warnings} of sheets.results) {
    for (const warning of warnings) {
        ++findings;
        console.log(`${source}:${warning.line}:${warning.column}: ${warning.text}`);
    }
}
console.log(`compat: ${scripts.length} scripts and ${sheets.results.length} style sheets, ` +
            `${findings} findings`);
process.exitCode = findings ? 1 : 0;
