#include "Unit2.h"
#include "fakes.h"
#include "translations.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The questions' standard buttons and caption follow the user's language (Czech, or English
// elsewhere); the game's own texts are Czech in every language. ZROUT_EXPECT names the
// language the test's environment sets up.
class CzechTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installQtTranslations(*qApp); }
    void theQuestionSpeaksTheUsersLanguage();
};

void CzechTest::theQuestionSpeaksTheUsersLanguage() {
    const bool czech = qEnvironmentVariable("ZROUT_EXPECT") == QLatin1String("cs");
    QCOMPARE(QLocale().language() == QLocale::Czech, czech);

    // The player starts under stihac1, whose first tick catches him.
    ScriptedRandom random;
    random.draws = {199, 199, 49, 30};
    TForm2 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QString caption, text, yes, no;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        caption = box->windowTitle();
        text = box->text();
        yes = box->button(QMessageBox::Yes)->text();
        no = box->button(QMessageBox::No)->text();
        box->button(QMessageBox::No)->click();
    });
    watcher.start(10);
    QTRY_VERIFY(!text.isEmpty());

    QCOMPARE(text, QStringLiteral(u"Dostali tě, ještě jednou?"));
    QCOMPARE(caption, czech ? QStringLiteral(u"Potvrzení") : QStringLiteral("Confirm"));
    QCOMPARE(yes, czech ? QStringLiteral("&Ano") : QStringLiteral("&Yes"));
    QCOMPARE(no, czech ? QStringLiteral("&Ne") : QStringLiteral("&No"));
}

QTEST_MAIN(CzechTest)
#include "czech_test.moc"
