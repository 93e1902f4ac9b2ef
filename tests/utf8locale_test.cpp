/*
 * Sets three locale variables as a table row says, calls useUtf8WithoutALocale() and compares them
 * with what the row expects. Missing settings and the names C and POSIX give way to C.UTF-8, while
 * another name stays, even one that is not UTF-8 or does not exist. The lists hold LC_ALL,
 * LC_CTYPE and LANG, in the order of the names array.
 */
#include "utf8locale.h"

#include <QTest>

// The character handling a session's locale settings leave the game with.
class Utf8LocaleTest : public QObject {
    Q_OBJECT

private slots:
    void aSessionWithoutALocaleGetsUtf8AndAChosenOneStays_data();
    void aSessionWithoutALocaleGetsUtf8AndAChosenOneStays();
};

void Utf8LocaleTest::aSessionWithoutALocaleGetsUtf8AndAChosenOneStays_data() {
    // LC_ALL, LC_CTYPE, LANG before ("-": unset); the same after
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    const auto row = [](const char* name, QStringList before, QStringList after) {
        QTest::newRow(name) << before << after;
    };
    row("nothing set", {"-", "-", "-"}, {"-", "C.UTF-8", "-"});
    row("all empty", {"", "", ""}, {"", "C.UTF-8", ""});
    row("LANG=C", {"-", "-", "C"}, {"-", "-", "C.UTF-8"});
    row("LANG=POSIX", {"-", "-", "POSIX"}, {"-", "-", "C.UTF-8"});
    // LC_ALL outranks the other two, so it alone is replaced and the Czech LANG stays.
    row("LC_ALL=C over a Czech LANG", {"C", "-", "cs_CZ.UTF-8"}, {"C.UTF-8", "-", "cs_CZ.UTF-8"});
    row("LC_CTYPE=C", {"-", "C", "en_GB.UTF-8"}, {"-", "C.UTF-8", "en_GB.UTF-8"});
    row("a UTF-8 LANG", {"-", "-", "cs_CZ.UTF-8"}, {"-", "-", "cs_CZ.UTF-8"});
    row("a chosen Latin-2 locale", {"cs_CZ.ISO-8859-2", "-", "-"}, {"cs_CZ.ISO-8859-2", "-", "-"});
    row("a locale that does not exist", {"-", "-", "xx_XX.UTF-8"}, {"-", "-", "xx_XX.UTF-8"});
}

void Utf8LocaleTest::aSessionWithoutALocaleGetsUtf8AndAChosenOneStays() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    // All three are set or unset for each row, so nothing carries over from the shell or the row
    // before.
    for (int i = 0; i < 3; ++i) {
        if (before[i] == "-")
            qunsetenv(names[i]);
        else
            qputenv(names[i], before[i].toUtf8());
    }
    useUtf8WithoutALocale();
    for (int i = 0; i < 3; ++i) {
        // A variable that is not set reads as -, the mark the rows use.
        const QString now = qEnvironmentVariableIsSet(names[i]) ? qEnvironmentVariable(names[i])
                                                                : QStringLiteral("-");
        QCOMPARE(now, after[i]);
    }
}

QTEST_GUILESS_MAIN(Utf8LocaleTest)
#include "utf8locale_test.moc"
