# SPDX-FileCopyrightText: 2026 The Quenzal developers
# SPDX-License-Identifier: MIT
"""Runs Orca on the window and checks what it says while keys are typed, as a blind user hears it
(run by tests/support/orca-session, which says how Orca is heard).

Checked: the window's title, question 1's caption in the height field, a question and its option
when Tab reaches them, the error box's message, the report box with both lines of a negative
worth, and the companion page's text, with no blank line, and its link after an answer has moved
it. Each check prints what Orca said for it.
"""

import sys

from orca_session import OrcaSession, keys, require

PROGRAM = sys.argv[1]


def main():
    require()
    with OrcaSession() as orca:
        # Orca first, then the window, which Orca reads as it opens.
        orca.start([PROGRAM], QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

        said = orca.listen("Quenzal frame", "(1) 他的身高是多少厘米？：",
                           what="start: the window's title, then the height field")
        if "(1) 他的身高是多少厘米？： text" not in " | ".join(said):
            orca.fail("height field", "not read as question 1's text field")

        # 150 cm alone gives a negative worth; Tab reaches question 2's options.
        keys("1", "5", "0")
        orca.forget()
        keys("Tab")
        orca.listen("(2) 他会跳舞吗？", "会", "radio button", what="Tab to question 2")

        # Question 3 answered: 会 sends the pane to another page.
        keys("Tab")
        orca.listen("(3) 会唱歌吗？", what="Tab to question 3")
        keys("space")
        orca.listen("selected", what="question 3 answered with Space")

        # Question 5's field emptied, then Calculate: the error box.
        keys("Tab", "Tab", "BackSpace", "Tab")
        orca.listen("计算", "button", what="Tab to Calculate")
        keys("Return")
        orca.listen("'' is not a valid integer value.", what="the error box")
        keys("Return")
        orca.forget()

        # Question 5 at 0 again: the report of a negative worth, both lines.
        keys("shift+Tab", "0", "Tab", "Return")
        orca.listen("经计算，你的男朋友价值：-900元。", "如果他真是这样的人，那快分手吧！",
                    what="the report box of a negative worth")
        keys("Return")
        orca.forget()

        # Question 9 answered (会): the page of answers of that kind. Then on with Tab to the
        # companion pane, where Orca reads the page, and Tab again to its link.
        orca.tab_until("(9) 他会打麻将吗？", what="Tab to question 9")
        keys("space")
        orca.listen("selected", what="question 9 answered with Space")
        orca.tab_until("配套网页", what="Tab to the companion pane")
        # Orca's Say All (the keypad's plus) reads the page from where the caret is.
        keys("KP_Add")
        said = orca.listen("会还是不会，都记下了。", "会做饭：加 300 元",
                           what="the page read with Say All")
        # Say All takes a line once the speech server has reported the end of the one before.
        # Orca's speech-dispatcher client listens for a message's events only after the server
        # has told it the message's number, and an empty message can be over by then: its end is
        # dropped, now and then, and Say All stops there for good. No line read may be blank.
        if "" in said:
            orca.fail("blank line in Say All", "Orca said %r" % said)
        keys("Tab")
        orca.listen("回到首页", "link", what="Tab to the page's link")
    orca.end("Orca read the title, the questions, the boxes and the companion page as expected")


main()
