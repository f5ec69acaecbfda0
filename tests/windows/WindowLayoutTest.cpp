// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The questionnaire in the fonts it gets on Windows, at the display scaling Wine is set to: every
// caption drawable and shown whole, in width and height, no caption running into the answer
// beside it, and the scroll area as the layout wants it. Run beside the shipped files, it also
// sees Qt's own texts as the program gets them.

#include "QuenzalApplication.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

class WindowLayoutTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void questionnaireAsksForWindowsChineseFonts();
    void captionIsDrawableAndWhole_data();
    void captionIsDrawableAndWhole();
    void captionLeavesRoomForItsAnswer_data();
    void captionLeavesRoomForItsAnswer();
    void scrollAreaScrollsOnlyVertically();
    void boxButtonReadsOkInChinese();

private:
    static QString CaptionOf(const QWidget* control);
    static int InkRows(QLabel* label);
    QList<QWidget*> CaptionedControls() const;

    std::unique_ptr<TForm1> m_form;
};

void WindowLayoutTest::initTestCase()
{
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void WindowLayoutTest::cleanupTestCase()
{
    m_form.reset();
}

QString WindowLayoutTest::CaptionOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return {};
}

QList<QWidget*> WindowLayoutTest::CaptionedControls() const
{
    QList<QWidget*> controls;
    for (QWidget* control : m_form->Questionnaire->findChildren<QWidget*>()) {
        if (!CaptionOf(control).isEmpty())
            controls.append(control);
    }
    return controls;
}

void WindowLayoutTest::questionnaireAsksForWindowsChineseFonts()
{
    const QFont font = m_form->Label1->font();
    QCOMPARE(font.families().mid(0, 2), QStringList({u"Microsoft YaHei"_s, u"SimSun"_s}));
    QCOMPARE(font.pixelSize(), 12);
    qInfo("questionnaire font resolves to \"%s\"", qPrintable(QFontInfo(font).family()));
}

void WindowLayoutTest::captionIsDrawableAndWhole_data()
{
    QTest::addColumn<QWidget*>("control");
    for (QWidget* control : CaptionedControls())
        QTest::newRow(qPrintable(control->objectName())) << control;
}

void WindowLayoutTest::captionIsDrawableAndWhole()
{
    QFETCH(QWidget*, control);
    const QString caption = CaptionOf(control);
    const QFontMetrics metrics(control->font());
    for (const char32_t character : caption.toStdU32String()) {
        if (!metrics.inFontUcs4(character))
            QFAIL(
                qPrintable(u"no glyph for U+%1 in \"%2\""_s.arg(uint(character), 4, 16, QChar(u'0'))
                               .arg(caption)));
    }
    QVERIFY2(control->width() >= control->sizeHint().width(),
             qPrintable(u"\"%1\" needs %2 pixels, has %3"_s.arg(caption)
                            .arg(control->sizeHint().width())
                            .arg(control->width())));
    // A question's label draws its text from its top: the text's lowest ink, as the screen's
    // scaling draws it, must end within the label.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        const qreal scale = label->devicePixelRatioF();
        const int needed = InkRows(label);
        const int has = qRound(label->height() * scale);
        QVERIFY2(needed <= has,
                 qPrintable(u"\"%1\" draws %2 pixel rows at scale %3, has %4"_s.arg(caption)
                                .arg(needed)
                                .arg(scale)
                                .arg(has)));
    }
}

int WindowLayoutTest::InkRows(QLabel* label)
{
    // Drawn three times as high, so that nothing is cut off; growing downwards moves no text
    // drawn from the top.
    const int height = label->height();
    label->resize(label->width(), 3 * height);
    const QImage drawn = label->grab().toImage();
    label->resize(label->width(), height);
    const QRgb background = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
    for (int row = drawn.height() - 1; row >= 0; --row) {
        for (int column = 0; column < drawn.width(); ++column) {
            if (drawn.pixel(column, row) != background)
                return row + 1;
        }
    }
    return 0;
}

void WindowLayoutTest::captionLeavesRoomForItsAnswer_data()
{
    QTest::addColumn<QWidget*>("label");
    for (QLabel* label : m_form->Questionnaire->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        QTest::newRow(qPrintable(label->objectName())) << static_cast<QWidget*>(label);
}

void WindowLayoutTest::captionLeavesRoomForItsAnswer()
{
    // A label that grew to its text must still end before whatever stands to its right in the
    // same row: a field, a question's options (a panel's blank margin does not count), the
    // second label of question 6.
    // Labels are drawn left-aligned, so their text, not their box, is what must end in time.
    QFETCH(QWidget*, label);
    const QRect own(label->pos(),
                    QSize(std::min(label->width(), label->sizeHint().width()), label->height()));
    for (const QWidget* other :
         m_form->Questionnaire->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect inner = other->childrenRect();
        const QRect theirs = qobject_cast<const QLabel*>(other) != nullptr || inner.isEmpty()
                                 ? other->geometry()
                                 : inner.translated(other->pos());
        const bool sameRow = theirs.top() <= own.bottom() && own.top() <= theirs.bottom();
        if (other == label || !sameRow || theirs.left() < own.left())
            continue;
        QVERIFY2(own.right() < theirs.left(),
                 qPrintable(u"%1 ends at x = %2, %3 starts at x = %4"_s.arg(label->objectName())
                                .arg(own.right())
                                .arg(other->objectName())
                                .arg(theirs.left())));
    }
}

void WindowLayoutTest::scrollAreaScrollsOnlyVertically()
{
    QVERIFY(m_form->ScrollBox1->verticalScrollBar()->isVisible());
    QVERIFY(!m_form->ScrollBox1->horizontalScrollBar()->isVisible());
}

void WindowLayoutTest::boxButtonReadsOkInChinese()
{
    // Qt's texts come from the translations shipped beside the program, whatever the system's
    // language; Ctrl+C in a box copies its text alone, so the Wine tests cannot read the button.
    QMessageBox box(QMessageBox::Critical, u"Quenzal"_s, u"-"_s, QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), u"确定"_s);
}

int main(int argc, char* argv[])
{
    QuenzalApplication application(argc, argv);
    WindowLayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowLayoutTest.moc"
