// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The native core's answers (tests/web/oracle.cpp, built in dev), for comparing the page with.
import {execFileSync} from 'node:child_process';

const program = () => {
    const path = process.env.QUENZAL_WEB_ORACLE;
    if (!path)
        throw new Error('QUENZAL_WEB_ORACLE names no program: run the web tests through ctest');
    return path;
};

const hex = (text) => Buffer.from(text, 'utf8').toString('hex');
const unhex = (text) => Buffer.from(text, 'hex').toString('utf8');

// For each questionnaire ({values: {Edit1: ...}, checked: [names]}, by the page's controls'
// names): {kind, text, page}.
export function oracle(questionnaires) {
    const input = questionnaires.map(({values, checked}) =>
        [...Object.entries(values).map(([id, value]) => `${id}=${hex(value)}`), ...checked]
            .join('\t')).join('\n') + '\n';
    const output = execFileSync(program(), {input, encoding: 'utf8'});
    return output.trimEnd().split('\n').map((line) => {
        const [kind, text, page] = line.split('\t');
        return {kind, text: unhex(text), page: page === '-' ? null : page};
    });
}

// Each option button's page in the window's table: {Rb2Y: null, Rb3Y: 'y.html', ...}.
export function optionPages(names) {
    const output = execFileSync(program(), ['pages'], {input: names.join('\n') + '\n',
                                                       encoding: 'utf8'});
    return Object.fromEntries(output.trimEnd().split('\n').map((line) => {
        const [name, page] = line.split('\t');
        return [name, page === '-' ? null : page];
    }));
}
