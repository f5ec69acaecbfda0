// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT
//
// The page the site's first paint is compared with: the questionnaire's 26 captions as plain
// HTML, no script, no style sheet, read from the form's description each time so that it holds
// what the site shows.

import {readFile} from 'node:fs/promises';

const entities = {amp: '&', lt: '<', gt: '>', quot: '"', apos: "'"};
const unescapeXml = (text) => text.replace(/&(amp|lt|gt|quot|apos);/g, (_, name) => entities[name]);
const escapeHtml = (text) => text.replace(/[&<>]/g, (c) => ({'&': '&amp;', '<': '&lt;', '>': '&gt;'})[c]);

// The questions in their order, each the text of its labels: "(N) …" opens question N, and a
// label without a number (question 6's second) goes with the question before it.
export async function readCaptions(uiFile) {
  const ui = await readFile(uiFile, 'utf8');
  const label = /<widget class="QLabel" name="(\w+)">[\s\S]*?<property name="text"><string[^>]*>([^<]*)<\/string>/g;
  const questions = [];
  for (const [, name, text] of ui.matchAll(label)) {
    if (name === 'LabelEnd') continue;
    const caption = unescapeXml(text);
    const number = caption.match(/^\((\d+)\) /)?.[1];
    if (number) questions.push({number: Number(number), texts: [caption]});
    else questions.at(-1)?.texts.push(caption);
  }
  return questions.sort((a, b) => a.number - b.number).map((question) => question.texts.join(' '));
}

export function captionsPage(captions) {
  return `<!doctype html>
<html lang="zh-Hans">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Quenzal</title>
</head>
<body>
${captions.map((caption) => `<p>${escapeHtml(caption)}</p>`).join('\n')}
</body>
</html>
`;
}
