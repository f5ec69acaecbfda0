# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
"""Runs Orca on the site in one engine and checks what it says while keys are typed, as a blind
user hears it (run by tests/support/orca-session, which says how Orca is heard; the browser is
reader-browser.mjs's).

Checked, in the order a user meets them: the page's title on load; question 1's field with its
caption and value; question 2 with its caption and option; an answer that moves the pane, the
new page announced; question 5's caption and value, then 计算 with it emptied: the error box's
text said once, and the focus back on 计算; the questions read with their captions after a box;
a negative worth: both lines of the report, and the companion page it brings announced once after
the box and not again at a later one; About, and the focus back on 帮助 after it. What Orca said
is printed for each step.

What Orca does not say in one engine, whatever the page does, is named below as a known fault
of that pairing: the step must then fail there, and the check fails when it passes, so that the
entry goes once the browser or Orca is mended.
usage: screen_reader_check.py chromium|firefox|webkit
"""

import os
import re
import sys

from orca_session import OrcaSession, keys, require

ENGINE = sys.argv[1]
HERE = os.path.dirname(os.path.abspath(__file__))

# The engine's known faults with Orca: the step's name and why (docs/web.md says what was
# tried).
NO_LIVE_REGION = "Orca 43's WebKitGTK script reads no live region"
NO_VALUE = ("Orca reads the line at a WebKit field's caret, which Tab puts after the selected "
            "text")
NO_FOCUS_BACK = "Orca says nothing of the focus back where it was when a modal box closes"
KNOWN_FAULTS = {
    "chromium": {
        "the error box": "Orca reads an alertdialog as a dialog, as an alert and again",
        "back on 计算 after the error box": NO_FOCUS_BACK,
        "About closed: back on 帮助": NO_FOCUS_BACK,
    },
    "firefox": {},
    "webkit": {
        "the page's title on load": "Orca 43's WebKitGTK script says nothing when a page loads",
        "Shift+Tab back to question 1: its caption and value": NO_VALUE,
        "Tab to question 5: its caption and value": NO_VALUE,
        "question 3 answered: the new page": NO_LIVE_REGION,
        "the new page, after the box": NO_LIVE_REGION,
    },
}[ENGINE]

# The pages' headings, as the pane's notice says them.
NEGATIVE_PAGE = "先别难过……"
ANSWER_PAGE = "会还是不会，都记下了。"
ERROR = "'' is not a valid integer value."
REPORT = ("经计算，你的男朋友价值：-900元。", "如果他真是这样的人，那快分手吧！")
ABOUT = "Quenzal 版本：" + os.environ["QUENZAL_VERSION"]
# The last question's first option.
LAST_OPTION = "fieldset.question:last-of-type input"


def last_captions(count):
    """The captions of the form's last questions, the last first, as src/window/Unit1.ui
    (QUENZAL_UI) gives them: "(26) 他是成熟稳重的"."""
    with open(os.environ["QUENZAL_UI"], encoding="utf-8") as ui:
        captions = set(re.findall(r'<property name="text"><string[^>]*>(\(\d+\) [^<]*)<',
                                  ui.read()))
    return sorted(captions, key=lambda caption: -int(caption[1:caption.index(")")]))[:count]


class Steps:
    """Each step listens for what Orca must say, against the engine's known faults."""

    def __init__(self, orca):
        self.orca = orca

    def hear(self, what, *phrases, once=(), never=(), settle=0.5):
        """Waits for every phrase; those in `once` must be said exactly once, those in `never`
        not at all, in what Orca said by then and in the `settle` seconds after."""
        fault = KNOWN_FAULTS.get(what)
        # A known fault waits less: it is not coming.
        said = self.orca.listen(*phrases, what=what, settle=settle,
                                expected_miss=fault is not None)
        spoken = " | ".join(said)
        missing = [phrase for phrase in phrases if phrase not in spoken]
        repeated = [phrase for phrase in once if spoken.count(phrase) != 1]
        stale = [phrase for phrase in never if phrase in spoken]
        wrong = missing or repeated or stale
        if fault is None:
            if repeated:
                self.orca.fail(what, "not said once: %r" % repeated)
            if stale:
                self.orca.fail(what, "said, and should not be: %r" % stale)
        elif wrong:
            print("KNOWN FAULT of %s with Orca: %s: %s" % (ENGINE, what, fault), flush=True)
        else:
            self.orca.fail(what, "said right now: take it off the known faults of %s" % ENGINE)
        return said


class Browser:
    """The browser with the site (reader-browser.mjs), ready for keys."""

    def __init__(self, orca):
        self.process = orca.start(["node", HERE + "/reader-browser.mjs", ENGINE], answers=True)
        self.answer("ready")

    def answer(self, wanted):
        line = self.process.stdout.readline().strip()
        if line != wanted:
            raise SystemExit("the browser said %r, not %r" % (line, wanted))

    def focus(self, selector):
        self.process.stdin.write("focus %s\n" % selector)
        self.process.stdin.flush()
        self.answer("done")


def main():
    require()
    # A page that Orca reads aloud by itself as it loads (its default) takes the caret to wherever
    # it stopped: the check says when it listens.
    with OrcaSession(settings={"sayAllOnLoad": False}) as orca:
        # Orca, then the browser, which Orca reads as it opens.
        browser = Browser(orca)
        steps = Steps(orca)
        steps.hear("the page's title on load", "Quenzal", settle=2)

        # 帮助 first, then question 1's field: its caption, then its value once typed.
        orca.tab_until("(1) 他的身高是多少厘米？：", what="Tab to question 1")
        # 150 cm gives a negative worth.
        keys("1", "5", "0")
        orca.forget()
        keys("Tab")
        steps.hear("Tab to question 2: its caption and option", "(2) 他会跳舞吗？", "会",
                   "radio button")
        keys("shift+Tab")
        steps.hear("Shift+Tab back to question 1: its caption and value",
                   "(1) 他的身高是多少厘米？：", "150")
        keys("Tab")
        orca.forget()
        keys("Tab")
        steps.hear("Tab to question 3", "(3) 会唱歌吗？", "会")
        # Answered with no box open: the pane's new page is said.
        keys("space")
        steps.hear("question 3 answered: the new page", "selected", ANSWER_PAGE,
                   once=(ANSWER_PAGE,), settle=2)

        # Question 5 emptied, then 计算: the error box, its text once.
        keys("Tab", "Tab")
        steps.hear("Tab to question 5: its caption and value", "(5) 他是近视眼", "entry 0")
        keys("BackSpace")
        # The last question, and a real Tab from there: Orca's browse mode presses what its own
        # caret is on, which follows the keys, not a script.
        browser.focus(LAST_OPTION)
        orca.forget()
        keys("Tab")
        steps.hear("Tab to 计算", "计算", "button")
        keys("Return")
        steps.hear("the error box", ERROR, once=(ERROR,), never=(ANSWER_PAGE,), settle=2)
        keys("Return")
        steps.hear("back on 计算 after the error box", "计算", never=(ANSWER_PAGE,), settle=2)

        # Back up through the last questions: each read with its caption.
        for caption in last_captions(3):
            keys("shift+Tab")
            steps.hear("Shift+Tab to %s after a box" % caption.split()[0], caption)

        # Question 5 at 0 again: the report of a negative worth, both lines, then the page it
        # brings, said once after the box.
        browser.focus("#Edit5")
        keys("0")
        browser.focus(LAST_OPTION)
        orca.forget()
        keys("Tab")
        steps.hear("Tab to 计算 again", "计算", "button")
        keys("Return")
        steps.hear("the report of a negative worth", *REPORT, once=REPORT, settle=2)
        keys("Return")
        steps.hear("the new page, after the box", NEGATIVE_PAGE, once=(NEGATIVE_PAGE,),
                   settle=3)

        # 帮助 → 关于; no page said again.
        browser.focus("#N3 summary")
        orca.forget()
        keys("Return")
        orca.tab_until("关于", what="Tab to 关于")
        keys("Return")
        steps.hear("About", ABOUT, once=(ABOUT,), never=(NEGATIVE_PAGE,), settle=2)
        keys("Return")
        steps.hear("About closed: back on 帮助", "帮助", never=(NEGATIVE_PAGE,), settle=2)
    orca.end("Orca read the title, the questions, the boxes and the companion pages in %s as "
             "expected" % ENGINE)


main()
