# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
"""Reads the running window over AT-SPI, as a screen reader does, while keys are typed into it.

Checks that each question's options sit in a panel named by the question, that the boxes say
what kind they are (a dialog informs, an alert reports an error) and that they are modal, that
the focus is back on the Calculate button once a box has closed, and that the companion page's
links are listed, announced when Tab reaches them and followed, as a screen reader needs.
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

PROGRAM = sys.argv[1]
WAIT_SECONDS = 30
failures = []

# Events reach a listener only while it runs the AT-SPI loop, so one runs in a process of its
# own and writes what it hears, one line each: "focus: ROLE NAME".
LISTENER = """
import sys, pyatspi
heard = open(sys.argv[1], "w", buffering=1)
def hear(event):
    heard.write("%s %s %s\\n" % (event.type, event.source.getRoleName(), event.source.name))
pyatspi.Registry.registerEventListener(hear, "focus:")
heard.write("listening\\n")
pyatspi.Registry.start()
"""


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)


def wait_for(find, what, program=None):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        if program is not None and program.poll() is not None:
            raise SystemExit("FAIL: the program ended with %d" % program.returncode)
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    raise SystemExit("FAIL: no " + what + " after %ds" % WAIT_SECONDS)


def keys(*names):
    # xdotool types into whatever window has the X input focus, as a keyboard does.
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(0.05)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def descendants(node):
    for child in children(node):
        if child is None:
            continue
        yield child
        yield from descendants(child)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == os.path.basename(PROGRAM):
            return app
    return None


def box(app, role):
    for window in children(app):
        if window is not None and window.getRoleName() == role:
            return window
    return None


def focused(app):
    for node in descendants(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def act(node, name):
    # Runs the node's action of that name, as a screen reader's command does.
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(name in names, "%s %r offers %r, not %r" % (node.getRoleName(), node.name, names, name))
    if name in names:
        action.doAction(names.index(name))


def page_of(window):
    # The companion pane's page: the text named after the pane.
    for node in descendants(window):
        if node.name == "配套网页" and "Text" in pyatspi.utils.listInterfaces(node):
            return node
    return None


def page_text(page):
    text = page.queryText()
    return text.getText(0, text.characterCount)


def links_of(page):
    return [node for node in children(page) if node is not None and node.getRoleName() == "link"]


def read_box(app, role, opened_by):
    opened_by()
    window = wait_for(lambda: box(app, role), role + " box")
    check(window.getState().contains(pyatspi.STATE_MODAL), role + " box is not modal")
    check(window.name == "Quenzal", "%s box named %r" % (role, window.name))
    texts = [node.name for node in descendants(window) if node.getRoleName() == "label"]
    keys("Return")
    wait_for(lambda: None if box(app, role) else True, role + " box closing")
    return texts


def heard(path, line):
    with open(path, encoding="utf-8") as events:
        return True if line + "\n" in events.readlines() else None


def main():
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    events = tempfile.NamedTemporaryFile(prefix="quenzal-atspi-", suffix=".txt")
    listener = None
    program = subprocess.Popen([PROGRAM])
    try:
        app = wait_for(application, "application on the accessibility bus", program)
        window = wait_for(lambda: box(app, "frame"), "main window")
        wait_for(lambda: focused(app), "focus in the window")

        # Every option announces its question: its parent is a panel named by it.
        options = [n for n in descendants(window) if n.getRoleName() == "radio button"]
        check(len(options) == 40, "%d options" % len(options))
        for option in options:
            panel = option.parent
            check(panel.getRoleName() == "panel" and panel.name.startswith("("),
                  "option %r in %s %r" % (option.name, panel.getRoleName(), panel.name))
        questions = {option.parent.name for option in options}
        check(len(questions) == 20, "%d questions with options" % len(questions))

        # About from the menu: an information box, a dialog.
        texts = read_box(app, "dialog", lambda: keys("alt+z", "z"))
        check("Quenzal 版本：1.0" in texts, "About box reads %r" % texts)
        height = focused(app)
        check(height is not None and height.name.startswith("(1) "),
              "after About the focus is on %r" % (height and height.name))

        # Letters in the height field, then Enter on Calculate: the error box, an alert.
        keys("Tab", "Tab", "Tab", "Tab", "Tab")
        check(focused(app).name == "计算", "Tab reached %r" % focused(app).name)
        height.queryEditableText().setTextContents("abc")
        texts = read_box(app, "alert", lambda: keys("Return"))
        check("'abc' is not a valid integer value." in texts, "error box reads %r" % texts)
        after = wait_for(lambda: focused(app), "focus after the error box")
        check(after.name == "计算", "after the error box the focus is on %r" % after.name)

        # An answer of question 3 sends the pane to a page with a link: listed by its words,
        # drawn within the page, announced when Tab reaches it, followed through its action.
        page = wait_for(lambda: page_of(window), "companion page")
        check(links_of(page) == [], "the start page lists links %r" % links_of(page))
        # The page's text alone, as a braille display shows it: none of the characters that Qt's
        # rich text marks its tables and paragraphs with.
        start_text = page_text(page)
        check(start_text.startswith("Quenzal\u00a0\u00a0男朋友估价小站\n欢迎来玩！\n"),
              "the start page's text begins %r" % start_text[:40])
        marks = [mark for mark in "\ufdd0\ufdd1\u2028\u2029" if mark in start_text]
        check(marks == [], "the start page's text holds %r" % marks)
        sings = [o for o in options if o.parent.name.startswith("(3) ") and o.name == "会"]
        check(len(sings) == 1, "question 3's 会: %d" % len(sings))
        act(sings[0], "Toggle")
        links = wait_for(lambda: links_of(page) or None, "link on the page")
        check([link.name for link in links] == ["回到首页"],
              "the page lists %r" % [link.name for link in links])
        home = links[0]
        where = home.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        area = page.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        check(where.width > 0 and where.height > 0 and area.x <= where.x and
              where.x + where.width <= area.x + area.width and area.y <= where.y and
              where.y + where.height <= area.y + area.height,
              "the link at %s, the page at %s" % (where, area))
        # Listening from here only: a listener from the start held up the keys typed above.
        listener = subprocess.Popen(["/usr/bin/python3", "-c", LISTENER, events.name])
        wait_for(lambda: heard(events.name, "listening"), "event listener")
        # The program learns of the listener in a while: the focus goes back and forth until
        # the page's focus is heard.
        deadline = time.monotonic() + WAIT_SECONDS
        while not heard(events.name, "focus: label 配套网页") and time.monotonic() < deadline:
            act(height, "SetFocus")
            act(page, "SetFocus")
            time.sleep(0.5)
        wait_for(lambda: heard(events.name, "focus: label 配套网页"), "focus on the page")
        keys("Tab")
        wait_for(lambda: heard(events.name, "focus: link 回到首页"), "focus event of the link")
        check(home.getState().contains(pyatspi.STATE_FOCUSED), "the link is not focused")
        act(home, "Press")
        wait_for(lambda: True if "欢迎来玩" in page_text(page) else None, "start page after the link")
        check(links_of(page) == [], "after the link the page lists %r" % links_of(page))
    finally:
        program.terminate()
        program.wait(timeout=WAIT_SECONDS)
        if listener is not None:
            listener.terminate()
            listener.wait(timeout=WAIT_SECONDS)
        bus.terminate()
        bus.wait(timeout=WAIT_SECONDS)
    if failures:
        raise SystemExit("%d failed" % len(failures))
    print("AT-SPI: the questions, the boxes, the focus and the page's links read as expected")


main()
