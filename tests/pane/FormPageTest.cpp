// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The companion pane in the real window: the page it shows in the window's first paint, after an
// answer of each set, and after a negative worth.

#include "CompanionPane.h"
#include "FrameRecorder.h"
#include "PaneTestSupport.h"
#include "QuenzalApplication.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <memory>

using companion::ActionCode;
using namespace panetest;

class FormPageTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startPageIsInTheFirstPaint();
    void chosenAnswerShowsItsPage_data();
    void chosenAnswerShowsItsPage();
    void negativeWorthShowsNegativeWorthPage();

private:
    // Clicks a control of the questionnaire as a user would, scrolling it into view first.
    void click(QWidget* control);

    std::unique_ptr<TForm1> m_form;
};

void FormPageTest::init()
{
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void FormPageTest::cleanup()
{
    m_form.reset();
}

void FormPageTest::click(QWidget* control)
{
    m_form->ScrollBox1->ensureWidgetVisible(control);
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
}

void FormPageTest::startPageIsInTheFirstPaint()
{
    // A window of its own, watched from before it is first shown.
    m_form.reset();
    TForm1 form;
    FrameRecorder recorder(&form);
    recorder.RecordPicturesOf(form.WebBrowser1);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    CompanionPane* pane = form.WebBrowser1;
    QCOMPARE(pane->pageAddress(), QUrl(pageAddress(ActionCode::None)));
    QCOMPARE(pane->pageTitle(), StartTitle);
    // The pane as the window's first frame drew it: the page's header band is in it.
    QVERIFY(!recorder.Pictures().isEmpty());
    const QImage picture = recorder.Pictures().front().copy(0, 0, pane->width(), 40);
    int band = 0;
    for (int x = 0; x < picture.width(); ++x)
        band += picture.pixelColor(x, 20) == LightBandColour ? 1 : 0;
    QVERIFY2(band > picture.width() / 2, "the start page's header band is not in the pane");
}

void FormPageTest::chosenAnswerShowsItsPage_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("title");
    QTest::newRow("3 会") << QStringLiteral("Rb3Y") << AnswerYTitle;
    QTest::newRow("10 不会喝酒") << QStringLiteral("Rb10N") << AnswerXTitle;
}

void FormPageTest::chosenAnswerShowsItsPage()
{
    QFETCH(QString, option);
    QFETCH(QString, title);
    auto* button = m_form->findChild<QRadioButton*>(option);
    QVERIFY(button != nullptr);

    click(button);
    QVERIFY(button->isChecked());
    QCOMPARE(m_form->WebBrowser1->pageTitle(), title);
}

void FormPageTest::negativeWorthShowsNegativeWorthPage()
{
    // 150 cm takes the worth to -1000.
    QTest::keyClicks(m_form->Edit1, QStringLiteral("150"));

    // The result box is modal; read what the pane shows while it is open, then close it.
    QUrl addressWhileBoxOpen;
    QString shownWhileBoxOpen;
    bool boxSeen = false;
    QTimer closer;
    closer.setInterval(50);
    connect(&closer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        boxSeen = true;
        addressWhileBoxOpen = m_form->WebBrowser1->pageAddress();
        shownWhileBoxOpen = m_form->WebBrowser1->pageTitle();
        box->button(QMessageBox::Ok)->click();
    });
    closer.start();
    click(m_form->Button1);
    closer.stop();

    QVERIFY(boxSeen);
    QCOMPARE(addressWhileBoxOpen, QUrl(pageAddress(ActionCode::L)));
    QCOMPARE(shownWhileBoxOpen, NegativeWorthTitle);
    QCOMPARE(m_form->WebBrowser1->pageTitle(), NegativeWorthTitle);
}

int main(int argc, char* argv[])
{
    // The program's own application object, as the window expects.
    QuenzalApplication application(argc, argv);
    FormPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FormPageTest.moc"
