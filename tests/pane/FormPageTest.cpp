// The companion pane in the real window, with the real engine: the page it shows after start,
// after an answer of each set, and after a negative worth.

#include "CompanionPane.h"
#include "PaneTestSupport.h"
#include "QuenzalApplication.h"
#include "Unit1.h"

#include <QAbstractButton>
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
    void initTestCase();
    void init();
    void cleanup();

    void startShowsStartPage();
    void chosenAnswerShowsItsPage_data();
    void chosenAnswerShowsItsPage();
    void negativeWorthShowsNegativeWorthPage();

private:
    // Clicks a control of the questionnaire as a user would, scrolling it into view first.
    void click(QWidget* control);

    std::unique_ptr<TForm1> m_form;
};

void FormPageTest::initTestCase()
{
    if (!siteIsServedByProgram())
        QSKIP("the site base is an outside web site");
}

void FormPageTest::init()
{
    m_form = std::make_unique<TForm1>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Every case starts from the start page, fully loaded, so no earlier load can land late.
    QTRY_COMPARE_WITH_TIMEOUT(m_form->WebBrowser1->pageTitle(), StartTitle, EngineTimeoutMs);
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

void FormPageTest::startShowsStartPage()
{
    CompanionPane* pane = m_form->WebBrowser1;
    QCOMPARE(pane->engineState(), CompanionPane::EngineState::Ready);
    QCOMPARE(pane->pageAddress(), QUrl(pageAddress(ActionCode::None)));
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
    QTRY_COMPARE_WITH_TIMEOUT(m_form->WebBrowser1->pageTitle(), title, EngineTimeoutMs);
}

void FormPageTest::negativeWorthShowsNegativeWorthPage()
{
    // 150 cm takes the worth to -1000.
    QTest::keyClicks(m_form->Edit1, QStringLiteral("150"));

    // The result box is modal; read where the pane was sent while it is open, then close it.
    QString requestedWhileBoxOpen;
    bool boxSeen = false;
    QTimer closer;
    closer.setInterval(50);
    connect(&closer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        boxSeen = true;
        requestedWhileBoxOpen = m_form->WebBrowser1->requestedAddress();
        box->button(QMessageBox::Ok)->click();
    });
    closer.start();
    click(m_form->Button1);
    closer.stop();

    QVERIFY(boxSeen);
    QCOMPARE(requestedWhileBoxOpen, pageAddress(ActionCode::L));
    QTRY_COMPARE_WITH_TIMEOUT(m_form->WebBrowser1->pageTitle(), NegativeWorthTitle,
                              EngineTimeoutMs);
}

int main(int argc, char* argv[])
{
    // The program's own application object, as the window expects.
    QuenzalApplication application(argc, argv);
    FormPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FormPageTest.moc"
