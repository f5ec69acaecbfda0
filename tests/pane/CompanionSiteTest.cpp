// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// The companion site that ships inside the program: which address shows which page, the style
// sheet in both colours, and the pages as written.

#include "CompanionSite.h"

#include "PaneTestSupport.h"
#include "conversion/conversion.h"
#include "valuation/report.h"
#include "valuation/worth.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace panetest;
using companion::ActionCode;
using Page = std::optional<companion::ActionCode>;
using namespace Qt::Literals::StringLiterals;

class CompanionSiteTest final : public QObject
{
    Q_OBJECT

private slots:
    void addressShowsPage_data();
    void addressShowsPage();
    void onlyTheProgramsSchemeIsServedByIt_data();
    void onlyTheProgramsSchemeIsServedByIt();
    void styleSheetComesInBothColours();
    void pagesUseOnlyTheSite_data();
    void pagesUseOnlyTheSite();
    void pageSpeaksOfEveryAnswerThatLeadsToIt_data();
    void pageSpeaksOfEveryAnswerThatLeadsToIt();
    void pastedTextIsConvertedAsTheStartPageSays_data();
    void pastedTextIsConvertedAsTheStartPageSays();
    void answerPageStatesWhatEachAnswerChanges_data();
    void answerPageStatesWhatEachAnswerChanges();
    void answersThatAddMostAreTheOnesThePagesName();
    void negativePageQuotesTheAdviceAndItsExample();
};

namespace {

// What a page says, without its markup and its title.
QString VisibleText(const QByteArray& page)
{
    QString text = QString::fromUtf8(page);
    text = text.mid(text.indexOf("<body"_L1));
    static const QRegularExpression markup(u"<[^>]*>"_s);
    return text.remove(markup);
}

QString VisibleText(companion::ActionCode code)
{
    return VisibleText(site::Fetch(QUrl(pageAddress(code))));
}

// What choosing the option alone does to the worth, by the rules themselves.
int ChangeOf(const std::string& option)
{
    valuation::Answers answers;
    valuation::CheckOption(answers, option);
    return valuation::CalculateWorth(answers) - valuation::CalculateWorth({});
}

// All forty option buttons.
std::vector<std::string> AllOptions()
{
    std::vector<std::string> options;
    options.reserve(valuation::kOptionButtons.size());
    for (const valuation::OptionButton& option : valuation::kOptionButtons)
        options.emplace_back(option.Name);
    return options;
}

} // namespace

void CompanionSiteTest::addressShowsPage_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("title");
    const QString base = u"quenzal://site"_s;
    QTest::newRow("start") << base + u"/soft/Velharo.aspx?T=B"_s << Page(ActionCode::None)
                           << StartTitle;
    QTest::newRow("L") << base + u"/soft/Velharo.aspx?T=B&A=L"_s << Page(ActionCode::L)
                       << NegativeWorthTitle;
    QTest::newRow("Y") << base + u"/soft/Velharo.aspx?T=B&A=Y"_s << Page(ActionCode::Y)
                       << AnswerYTitle;
    QTest::newRow("X") << base + u"/soft/Velharo.aspx?T=B&A=X"_s << Page(ActionCode::X)
                       << AnswerXTitle;
    QTest::newRow("path in other case")
        << base + u"/SOFT/velharo.ASPX?T=B&A=Y"_s << Page(ActionCode::Y) << AnswerYTitle;
    QTest::newRow("any host, web too") << u"http://127.0.0.1:8080/soft/Velharo.aspx?T=B&A=L"_s
                                       << Page(ActionCode::L) << NegativeWorthTitle;
    QTest::newRow("unknown path") << base + u"/soft/nothing.aspx?T=B"_s << Page() << NotFoundTitle;
    QTest::newRow("site root") << base + u"/"_s << Page() << NotFoundTitle;
    QTest::newRow("unknown action")
        << base + u"/soft/Velharo.aspx?T=B&A=Z"_s << Page() << NotFoundTitle;
    QTest::newRow("action in lower case")
        << base + u"/soft/Velharo.aspx?T=B&A=l"_s << Page() << NotFoundTitle;
    QTest::newRow("no T") << base + u"/soft/Velharo.aspx?A=L"_s << Page() << NotFoundTitle;
    QTest::newRow("T not first") << base + u"/soft/Velharo.aspx?A=L&T=B"_s << Page()
                                 << NotFoundTitle;
    QTest::newRow("a third key") << base + u"/soft/Velharo.aspx?T=B&A=L&Z=1"_s << Page()
                                 << NotFoundTitle;
    QTest::newRow("encoded action")
        << base + u"/soft/Velharo.aspx?T=B&A=%58"_s << Page(ActionCode::X) << AnswerXTitle;
}

void CompanionSiteTest::addressShowsPage()
{
    QFETCH(QString, address);
    QFETCH(Page, page);
    QFETCH(QString, title);
    const QUrl url(address);
    QCOMPARE(site::PageAt(url), page);

    static const QRegularExpression titleElement(u"<title>([^<]*)</title>"_s);
    QCOMPARE(titleElement.match(QString::fromUtf8(site::Fetch(url))).captured(1), title);
}

void CompanionSiteTest::onlyTheProgramsSchemeIsServedByIt_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("served");
    QTest::newRow("own scheme") << u"quenzal://site/soft/Velharo.aspx?T=B"_s << true;
    QTest::newRow("own scheme, capitals") << u"QUENZAL://site/"_s << true;
    QTest::newRow("https") << u"https://example.org/soft/Velharo.aspx?T=B"_s << false;
    QTest::newRow("http") << u"http://127.0.0.1/"_s << false;
    QTest::newRow("file") << u"file:///etc/passwd"_s << false;
}

void CompanionSiteTest::onlyTheProgramsSchemeIsServedByIt()
{
    QFETCH(QString, address);
    QFETCH(bool, served);
    QCOMPARE(site::IsServedByProgram(QUrl(address)), served);
}

void CompanionSiteTest::styleSheetComesInBothColours()
{
    const QUrl address(u"quenzal://site/soft/site.css"_s);
    const QByteArray light = site::Fetch(address, site::Colours::Light);
    const QByteArray dark = site::Fetch(address, site::Colours::Dark);
    QVERIFY(light.contains("td.band"));
    // The dark sheet is the light one with the colours overridden after it.
    QVERIFY(dark.startsWith(light));
    QVERIFY(dark.size() > light.size());
    QCOMPARE(site::Fetch(QUrl(u"quenzal://site/SOFT/Site.CSS"_s)), light);
}

void CompanionSiteTest::pagesUseOnlyTheSite_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("start") << u"/soft/Velharo.aspx?T=B"_s;
    QTest::newRow("L") << u"/soft/Velharo.aspx?T=B&A=L"_s;
    QTest::newRow("Y") << u"/soft/Velharo.aspx?T=B&A=Y"_s;
    QTest::newRow("X") << u"/soft/Velharo.aspx?T=B&A=X"_s;
    QTest::newRow("not found") << u"/nothing"_s;
}

// The pages as written: declared UTF-8, locked to the site by their policy for a browser that
// honours it, with no script and nothing linked or loaded from anywhere but the site itself.
void CompanionSiteTest::pagesUseOnlyTheSite()
{
    QFETCH(QString, path);
    const QString html = QString::fromUtf8(site::Fetch(QUrl(u"quenzal://site"_s + path)));

    QVERIFY(html.contains("<meta charset=\"utf-8\">"_L1));
    QVERIFY(html.contains(
        R"(<meta http-equiv="Content-Security-Policy" content="default-src 'self';)"_L1));
    QVERIFY(!html.contains("<script"_L1, Qt::CaseInsensitive));
    // Qt's rich-text engine loads only style sheets that say their type.
    QVERIFY(html.contains(R"(<link rel="stylesheet" type="text/css" href="/soft/site.css">)"_L1));

    static const QRegularExpression reference(uR"re((?:src|href)\s*=\s*"([^"]*)")re"_s);
    for (const auto& match : reference.globalMatch(html)) {
        const QString target = match.captured(1);
        QVERIFY2(target.startsWith(u'/') && !target.startsWith("//"_L1), qPrintable(target));
    }
}

void CompanionSiteTest::pageSpeaksOfEveryAnswerThatLeadsToIt_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("subject"); // as the page names it
    const QList<QPair<int, QString>> questions{
        {3, u"唱歌"_s},          {9, u"麻将"_s},      {10, u"酒"_s},       {11, u"抽烟"_s},
        {12, u"做饭"_s},         {13, u"幽默"_s},     {14, u"逛街"_s},     {15, u"想你"_s},
        {16, u"同学聚会"_s},     {17, u"抽烟喝酒"_s}, {18, u"个人生活"_s}, {19, u"打扮"_s},
        {20, u"洗衣服"_s},       {21, u"吵架"_s},     {22, u"先来找你"_s}, {23, u"给你买"_s},
        {24, u"亲手做的东西"_s}, {25, u"说你丑"_s},   {26, u"稳重"_s},
    };
    for (const auto& [question, subject] : questions)
        QTest::addRow("question %d", question) << question << subject;
}

// A page that follows an answer speaks of its question, whichever answer it was: the reader has
// just given it. The table of which answer leads where decides the page.
void CompanionSiteTest::pageSpeaksOfEveryAnswerThatLeadsToIt()
{
    QFETCH(int, question);
    QFETCH(QString, subject);
    int pages = 0;
    for (const char answer : {'Y', 'N'}) {
        const std::string option = "Rb" + std::to_string(question) + answer;
        const Page page = companion::PageForOption(option);
        if (!page)
            continue;
        ++pages;
        const QUrl address(QString::fromStdString(companion::CompanionPageAddress(*page)));
        const QString text = VisibleText(site::Fetch(address));
        QVERIFY2(text.contains(subject),
                 qPrintable(u"%1 leads to %2, which does not speak of %3"_s.arg(
                     QString::fromStdString(option), address.toString(), subject)));
    }
    QVERIFY(pages > 0);
}

void CompanionSiteTest::pastedTextIsConvertedAsTheStartPageSays_data()
{
    QTest::addColumn<QString>("claim"); // as the start page words it
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<std::optional<int>>("value"); // nullopt: the error box
    const QString unconverted = u"换算不了的，比如“5 ”或“一百”，会弹出提示"_s;
    QTest::newRow("leading space") << u"数字前面的空格不碍事"_s << u" 5"_s << std::optional(5);
    QTest::newRow("x10") << u"“x10”算十六进制的 16"_s << u"x10"_s << std::optional(16);
    QTest::newRow("trailing space") << unconverted << u"5 "_s << std::optional<int>();
    QTest::newRow("Chinese numeral") << unconverted << u"一百"_s << std::optional<int>();
}

// The start page says what a paste turns into; the conversion decides.
void CompanionSiteTest::pastedTextIsConvertedAsTheStartPageSays()
{
    QFETCH(QString, claim);
    QFETCH(QString, pasted);
    QFETCH(std::optional<int>, value);
    QVERIFY2(VisibleText(ActionCode::None).contains(claim), qPrintable(claim));
    std::optional<int> converted;
    try {
        converted = conversion::StrToInt(pasted.toStdString());
    } catch (const conversion::EConvertError& error) {
        QCOMPARE(QString::fromStdString(error.Message()),
                 u"'%1' is not a valid integer value"_s.arg(pasted));
    }
    QCOMPARE(converted, value);
}

void CompanionSiteTest::answerPageStatesWhatEachAnswerChanges_data()
{
    QTest::addColumn<ActionCode>("page");
    QTest::addRow("Y") << ActionCode::Y;
    QTest::addRow("X") << ActionCode::X;
}

// The answer pages list answers as "NAME、NAME：EFFECT". Every answer named is one the test knows,
// and the effect is what the rules do with each of its options.
void CompanionSiteTest::answerPageStatesWhatEachAnswerChanges()
{
    QFETCH(ActionCode, page);
    const std::map<QString, std::vector<std::string>> options{
        // The Y page
        {u"会做饭"_s, {"Rb12Y"}},
        {u"会唱歌"_s, {"Rb3Y"}},
        {u"不会打麻将"_s, {"Rb9N"}},
        {u"总会告诉你想你"_s, {"Rb15Y"}},
        {u"会管着你别抽烟喝酒"_s, {"Rb17Y"}},
        {u"嗜酒"_s, {"Rb10Y"}},
        {u"不会洗衣服"_s, {"Rb20N"}},
        {u"会打麻将"_s, {"Rb9Y"}},
        {u"不会做饭"_s, {"Rb12N"}},
        {u"会洗衣服"_s, {"Rb20Y"}},
        // The X page
        {u"想要什么都给你买"_s, {"Rb23Y"}},
        {u"幽默风趣"_s, {"Rb13Y"}},
        {u"成熟稳重"_s, {"Rb26Y"}},
        {u"陪你逛街"_s, {"Rb14Y"}},
        {u"带你去同学聚会"_s, {"Rb16Y"}},
        {u"不打扰你的个人生活"_s, {"Rb18Y"}},
        {u"照你喜欢的样子打扮"_s, {"Rb19Y"}},
        {u"送你亲手做的东西"_s, {"Rb24Y"}},
        {u"吵架后先来找你"_s, {"Rb22Y"}},
        {u"不会喝酒"_s, {"Rb10N"}},
        {u"抽烟"_s, {"Rb11Y"}},
        {u"天天吵架"_s, {"Rb21Y"}},
        {u"总说你丑"_s, {"Rb25Y"}},
        {u"不抽烟"_s, {"Rb11N"}},
        {u"这几道题选“不是”"_s,
         {"Rb13N", "Rb14N", "Rb16N", "Rb18N", "Rb19N", "Rb21N", "Rb22N", "Rb23N", "Rb24N", "Rb25N",
          "Rb26N"}},
    };
    static const QRegularExpression item(u"<li>([^<：]*)：([^<]*)</li>"_s);
    static const QRegularExpression effect(u"^(?:各)?(加|减) (\\d+) 元|^不加也不减"_s);
    const QString html = QString::fromUtf8(site::Fetch(QUrl(pageAddress(page))));
    int named = 0;
    for (const auto& match : item.globalMatch(html)) {
        const QRegularExpressionMatch stated = effect.match(match.captured(2));
        QVERIFY2(stated.hasMatch(), qPrintable(match.captured(0)));
        const int change = stated.captured(1).isEmpty()    ? 0
                           : stated.captured(1) == u"加"_s ? stated.captured(2).toInt()
                                                           : -stated.captured(2).toInt();
        for (const QString& name : match.captured(1).split(u'、')) {
            const auto known = options.find(name);
            QVERIFY2(known != options.end(), qPrintable(u"the test knows no answer "_s + name));
            for (const std::string& option : known->second) {
                QVERIFY2(ChangeOf(option) == change,
                         qPrintable(u"%1 (%2) changes the worth by %3, the page says %4"_s
                                        .arg(name, QString::fromStdString(option))
                                        .arg(ChangeOf(option))
                                        .arg(change)));
            }
            ++named;
        }
    }
    QVERIFY(named >= 10);
}

// "Adds most" is a ranking over the options, which the rules decide.
void CompanionSiteTest::answersThatAddMostAreTheOnesThePagesName()
{
    const std::vector<std::string> options = AllOptions();
    QVERIFY(
        VisibleText(ActionCode::Y).contains(u"会做饭：加 300 元，是所有选择题里加得最多的一项"_s));
    for (const std::string& option : options) {
        if (option != "Rb12Y")
            QVERIFY2(ChangeOf(option) < ChangeOf("Rb12Y"), option.c_str());
    }

    QVERIFY(
        VisibleText(ActionCode::X)
            .contains(
                u"想要什么都给你买：加 200 元，是这一类回答里加得最多的；所有选择题里，只有会做饭加得更多"_s));
    for (const std::string& option : options) {
        if (option == "Rb23Y" || option == "Rb12Y")
            continue;
        QVERIFY2(ChangeOf(option) <= ChangeOf("Rb23Y"), option.c_str());
        if (companion::PageForOption(option) == ActionCode::X)
            QVERIFY2(ChangeOf(option) < ChangeOf("Rb23Y"), option.c_str());
    }
    QVERIFY(ChangeOf("Rb12Y") > ChangeOf("Rb23Y"));

    // Beside the options, the numbers weigh more: the height alone moves 100 a centimetre.
    QVERIFY(VisibleText(ActionCode::Y).contains(u"单是身高，每差 1 厘米就差 100 元"_s));
    valuation::Answers taller;
    taller.Edit1 = "171";
    valuation::Answers shorter;
    shorter.Edit1 = "170";
    QCOMPARE(valuation::CalculateWorth(taller) - valuation::CalculateWorth(shorter), 100);
}

// The advice follows any negative worth, not only his habits: the page quotes it as the report
// gives it, and its example is one number alone.
void CompanionSiteTest::negativePageQuotesTheAdviceAndItsExample()
{
    const QString text = VisibleText(ActionCode::L);
    QVERIFY(text.contains(u"只要结果是负数，结果里就会多出这句话，不管负数是从哪儿来的"_s));
    const QString report = QString::fromStdString(valuation::ComposeResultText(-100).Text);
    const QString advice = report.section(u'\r', 1);
    QVERIFY(!advice.isEmpty());
    QVERIFY2(text.contains(advice), qPrintable(advice));

    QVERIFY(text.contains(u"身高填 150 厘米，别的都不动，结果就是 −1000 元"_s));
    valuation::Answers height;
    height.Edit1 = "150";
    const std::int32_t worth = valuation::CalculateWorth(height);
    QCOMPARE(worth, -1000);
    QVERIFY(valuation::ComposeResultText(worth).NegativePageDue);
    QVERIFY(QString::fromStdString(valuation::ComposeResultText(worth).Text).endsWith(advice));
}

QTEST_GUILESS_MAIN(CompanionSiteTest)

#include "CompanionSiteTest.moc"
