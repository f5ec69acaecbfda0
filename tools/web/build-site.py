#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
"""Writes the web site: everything a static host serves, and nothing else.

The questionnaire's markup is generated here from the window's form description (src/window/Unit1.ui):
its captions, option texts, order, the fields' maximum lengths and initial texts are read from
there, so the page can never drift from the window. The companion pages are the pane's own files
(src/pane/site/); only their style sheet is scoped to the pane and given its dark colours here.
The page's own style sheet goes into the page, named in its policy by its hash.
The rules, the texts of the boxes and the table of pages are the core's, compiled to WebAssembly
beside this (the binding in src/web/).

usage: build-site.py --ui src/window/Unit1.ui --web src/web --pages src/pane/site --icons DIR
                     --core-js FILE --core-wasm FILE --title TITLE --out DIR
"""

import argparse
import base64
import hashlib
import html
import json
import re
import shutil
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

# Exit closes the window; a browser tab is closed by the browser, so the site has no Exit.
LEFT_OUT_ACTIONS = {"N2"}

QUESTION_NUMBER = re.compile(r"^\((\d+)\)")
FIELD_NAME = re.compile(r"^Edit(\d)\d?$")
OPTION_NAME = re.compile(r"^Rb(\d+)([YN])$")
# Windows adds "(&Z)" access letters to menu captions; a web page has no menu bar to use them.
ACCESS_LETTER = re.compile(r"\(&.\)$")


def prop(widget, name):
    """The text, number or name of a widget's property, or None."""
    node = widget.find(f"property[@name='{name}']")
    if node is None:
        return None
    value = node[0]
    return value.text or ""


def fail(message):
    print(f"build-site: {message}", file=sys.stderr)
    sys.exit(1)


class Question:
    def __init__(self, number):
        self.number = number
        self.labels = []  # (name, caption, buddy)
        self.fields = []  # (name, max length, initial text)
        self.panel = None
        self.options = []  # (name, text)


def read_form(ui_path):
    """The questions of the form description, in the order of their numbers, and the menus."""
    root = ET.parse(ui_path).getroot()
    questions = {}

    def question(number):
        return questions.setdefault(number, Question(number))

    widgets = list(root.iter("widget"))
    buddies = {}
    for widget in widgets:
        if widget.get("class") == "QLabel" and prop(widget, "buddy"):
            buddies[prop(widget, "buddy")] = widget.get("name")

    fields = {}
    for widget in widgets:
        name = widget.get("name")
        kind = widget.get("class")
        if kind == "QLineEdit" and FIELD_NAME.match(name):
            number = int(FIELD_NAME.match(name).group(1))
            max_length = prop(widget, "maxLength")
            if max_length is None:
                fail(f"{name} has no maximum length")
            fields[name] = number
            question(number).fields.append((name, int(max_length), prop(widget, "text") or ""))
        elif kind in ("QWidget", "QFrame", "QGroupBox"):
            options = [child for child in widget.findall("widget")
                       if child.get("class") == "QRadioButton"]
            if not options:
                continue
            numbers = {int(OPTION_NAME.match(o.get("name")).group(1)) for o in options}
            if len(numbers) != 1:
                fail(f"{name} holds the options of more than one question")
            current = question(numbers.pop())
            current.panel = name
            current.options = [(o.get("name"), prop(o, "text")) for o in options]

    for widget in widgets:
        if widget.get("class") != "QLabel":
            continue
        name = widget.get("name")
        caption = prop(widget, "text") or ""
        buddy = prop(widget, "buddy")
        match = QUESTION_NUMBER.match(caption)
        if match:
            question(int(match.group(1))).labels.append((name, caption, buddy))
        elif buddy in fields:
            # A second label of a question, beside the field it names (question 6).
            question(fields[buddy]).labels.append((name, caption, buddy))

    ordered = [questions[n] for n in sorted(questions)]
    for q in ordered:
        if not q.labels or not (q.fields or q.options):
            fail(f"question {q.number} has no caption or no answer")
        if q.fields and q.options:
            fail(f"question {q.number} has both fields and options")
        for field, _, _ in q.fields:
            if field not in buddies:
                fail(f"{field} has no label")

    button = next((w for w in widgets if w.get("name") == "Button1"), None)
    if button is None:
        fail("no Button1")

    actions = {a.get("name"): prop(a, "text") for a in root.iter("action")}
    menus = []
    menubar = next((w for w in widgets if w.get("class") == "QMenuBar"), None)
    if menubar is not None:
        for menu in menubar.findall("widget[@class='QMenu']"):
            items = [(a.get("name"), ACCESS_LETTER.sub("", actions[a.get("name")]))
                     for a in menu.findall("addaction")
                     if a.get("name") not in LEFT_OUT_ACTIONS]
            if items:
                menus.append((menu.get("name"), ACCESS_LETTER.sub("", prop(menu, "title")), items))
    return ordered, prop(button, "text"), menus, buddies


def attr(text):
    return html.escape(text, quote=True)


def field_markup(name, max_length, text, labelled_by):
    # The size holds the longest number with room for the caret; the keypad is the numeric one.
    return (f'<input class="number" type="text" id="{name}" name="{name}" inputmode="numeric" '
            f'autocomplete="off" spellcheck="false" maxlength="{max_length}" '
            f'size="{max_length + 1}" value="{attr(text)}" aria-labelledby="{labelled_by}">')


def question_markup(q, buddies):
    lines = []
    first_label, first_caption, _ = q.labels[0]
    if q.options:
        lines.append(f'<fieldset class="question choice" id="{q.panel}">')
        lines.append(f'<legend id="{first_label}">{html.escape(first_caption)}</legend>')
        lines.append('<div class="options">')
        for name, text in q.options:
            # autocomplete="off": no browser brings a check back after a reload or from its
            # session history, as none does for the fields.
            # Described by the question, as the window's options are: a screen reader that has
            # lost the group around an option (Chromium's, after a modal box) still says it.
            lines.append(f'<label class="option"><input type="radio" id="{name}" '
                         f'name="{q.panel}" value="{name}" autocomplete="off" '
                         f'aria-describedby="{first_label}">'
                         f'<span>{html.escape(text)}</span></label>')
        lines.append("</div>")
    else:
        lines.append(f'<fieldset class="question numbers" id="Question{q.number}">')
        lines.append(f'<legend id="{first_label}">{html.escape(first_caption)}</legend>')
        lines.append('<div class="fields">')
        for name, max_length, text in q.fields:
            label = buddies[name]
            if label == first_label:
                lines.append(field_markup(name, max_length, text, label))
            else:
                caption = next(c for n, c, _ in q.labels if n == label)
                lines.append(f'<span class="field"><label id="{label}" for="{name}">'
                             f'{html.escape(caption)}</label>'
                             f'{field_markup(name, max_length, text, label)}</span>')
        lines.append("</div>")
    lines.append("</fieldset>")
    return "\n".join(lines)


def menu_markup(menus):
    lines = []
    for name, title, items in menus:
        lines.append(f'<details class="menu" id="{name}"><summary>{html.escape(title)}</summary>')
        lines.append('<div class="menu-items">')
        for item, text in items:
            lines.append(f'<button type="button" id="{item}">{html.escape(text)}</button>')
        lines.append("</div></details>")
    return "\n".join(lines)


def scoped_site_css(pages):
    """The pages' style sheet for the pane: the page's body is a block inside the pane, and the
    dark sheet applies when the system is dark, as the window serves it on a dark desktop."""
    def scope(css):
        return re.sub(r"(^|[\s,}])body\b", r"\1.site-page", css)
    css = scope((pages / "site.css").read_text(encoding="utf-8"))
    dark = pages / "site-dark.css"
    if dark.exists():
        css += "\n@media (prefers-color-scheme: dark) {\n"
        css += scope(dark.read_text(encoding="utf-8")) + "\n}\n"
    return css


def main():
    parser = argparse.ArgumentParser()
    for option in ("ui", "web", "pages", "icons", "core-js", "core-wasm", "title", "out"):
        parser.add_argument(f"--{option}", required=True)
    args = parser.parse_args()

    web = Path(args.web)
    pages = Path(args.pages)
    out = Path(args.out)
    questions, calculate, menus, buddies = read_form(args.ui)

    if out.exists():
        shutil.rmtree(out)
    (out / "pages").mkdir(parents=True)
    (out / "icons").mkdir()

    index = (web / "index.html").read_text(encoding="utf-8")
    style = (web / "style.css").read_text(encoding="utf-8")
    if "</style" in style.lower():
        fail("style.css would end the page's <style> element early")
    style_hash = base64.b64encode(hashlib.sha256(style.encode("utf-8")).digest()).decode()
    # The style sheet goes in last, so that no other marker is looked for inside it and the hash
    # stays that of the sheet as written.
    replacements = {
        "@TITLE@": html.escape(args.title),
        "<!-- @MENUS@ -->": menu_markup(menus),
        "<!-- @QUESTIONS@ -->": "\n".join(question_markup(q, buddies) for q in questions),
        "@CALCULATE@": html.escape(calculate),
        "@STYLE_HASH@": f"'sha256-{style_hash}'",
        "@STYLE@": style,
    }
    for marker, text in replacements.items():
        if marker not in index:
            fail(f"index.html has no {marker}")
        index = index.replace(marker, text)
    (out / "index.html").write_text(index, encoding="utf-8")

    for name in ("app.js", "share.js", "support.js", "pane.css"):
        shutil.copyfile(web / name, out / name)
    shutil.copyfile(args.core_js, out / "quenzal-core.js")
    shutil.copyfile(args.core_wasm, out / "quenzal-core.wasm")

    page_files = sorted(p.name for p in pages.glob("*.html"))
    for name in page_files:
        shutil.copyfile(pages / name, out / "pages" / name)
    (out / "pages" / "site.css").write_text(scoped_site_css(pages), encoding="utf-8")

    icons = Path(args.icons)
    for size in (32, 256, 512):
        shutil.copyfile(next(icons.glob(f"{size}x{size}/apps/*.png")),
                        out / "icons" / f"icon-{size}.png")

    manifest = json.loads((web / "manifest.webmanifest").read_text(encoding="utf-8"))
    manifest["name"] = manifest["short_name"] = args.title
    (out / "manifest.webmanifest").write_text(
        json.dumps(manifest, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")

    # The service worker caches every file; its cache is named after their contents, so that a
    # new site replaces the old one whole.
    files = sorted(str(p.relative_to(out)) for p in out.rglob("*") if p.is_file())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (out / name).read_bytes())
    worker = (web / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace('["@FILES@"]', json.dumps(["./"] + files))
    (out / "sw.js").write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    main()
