/*
 * Drives a live TForm2 through QtTest and compares its widgets with the fixed layout, with the
 * state of its Game object and with what a screen reader is told. Before each test function and
 * each data row a new form is built, shown and made active, and it is destroyed afterwards, so
 * moves and focus don't leak from one case to the next. Input arrives either as key and mouse
 * events sent to the native window, which Qt routes itself, or as direct click() calls on a
 * button. Tests that measure positions first stop Timer2 and Timer3, which would otherwise move
 * the chasers meanwhile. Questions go to a fake that records their text, answers from a list and
 * can run code while the question is open.
 */
#include "Unit2.h"
#include "fakedialogs.h"
#include "look.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

// The real window on the offscreen platform, with dialogs answered by a fake.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest finds these slots by name and signature: init and cleanup run around each test
    // function and each data row, and a slot ending in _data fills the table for the slot named
    // without that ending. Renaming one of a pair breaks the link.
    void init();
    void cleanup() { form.reset(); }

    void theWindowIsTheDesignedForm();
    void theWidgetsStandWhereTheFormPutsThem_data();
    void theWidgetsStandWhereTheFormPutsThem();
    void piecesHaveTheirFontsAndColours();
    void theTabOrderIsTheCreationOrder();
    void theTimersRunAtTheirIntervals();
    void eachKeyPressClicksItsButtonAtOnce_data();
    void eachKeyPressClicksItsButtonAtOnce();
    void tenFastPressesAreTenClicks();
    void spaceAndEnterClickTheFocusedButton_data();
    void spaceAndEnterClickTheFocusedButton();
    void tabAndArrowsMoveTheFocus();
    void aMouseClickOnlyMovesThePlayerOnAMovementButton_data();
    void aMouseClickOnlyMovesThePlayerOnAMovementButton();
    void aPlayerFarAwayComesBackAndEats();
    void aScreenReaderCanTellThePiecesApart_data();
    void aScreenReaderCanTellThePiecesApart();
    void theMouthIsReadThroughTheAccessibleName();
    void aCloseEndsTheGameAndLeavesTheWindowItsNativeWindow();
    void noClickOrKeyMovesThePlayerUnderAQuestion();

private:
    // The form's widgets by their names in the form.
    QWidget* named(const QString& name) const {
        // The map is built anew at each call because the form, and so these pointers, changes with
        // each test.
        const QMap<QString, QWidget*> widgets{
            {"Button1", form->Button1}, {"Button2", form->Button2}, {"Button3", form->Button3},
            {"Button4", form->Button4}, {"zrout", form->zrout},     {"stihac", form->stihac},
            {"stihac1", form->stihac1}};
        // "RadioButton" has 11 letters, so mid(11) leaves the number: "RadioButton3" gives 3, and
        // 3 - 1 is index 2 of the array. The number must be 1 or more, since 0 would wrap round as
        // an unsigned value.
        if (name.startsWith("RadioButton"))
            return form->RadioButton[name.mid(11).toUInt() - 1];
        // A name that is not in the map gives a null pointer, which the callers use unchecked, so
        // data rows must spell the names exactly.
        return widgets.value(name);
    }
    QList<QPushButton*> movementButtons() const {
        return {form->Button1, form->Button2, form->Button3, form->Button4};
    }
    // Sends the key down and then up to the native window, not to a widget, so Qt's own shortcut
    // and focus handling decides who gets it. The text is passed separately from the key code
    // because the two can differ, as with Caps Lock or Ctrl.
    void press(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool repeat = false) {
        QTest::simulateEvent(form->windowHandle(), true, key, modifiers, text, repeat);
        QTest::simulateEvent(form->windowHandle(), false, key, modifiers, text, repeat);
    }

    FakeDialogs dialogs;
    // The function handed over returns 3 at each call instead of reading a real clock, so it
    // brings nothing of the time of day into a run.
    ClockRandom random{[] { return std::uint64_t(3); }};
    // Declared after dialogs and random, so it is destroyed before them; it is constructed with
    // both.
    std::unique_ptr<TForm2> form;
};

void WindowTest::init() {
    // Far more answers than one test needs, so a question that comes up along the way gets a Yes.
    // Only the answers are refilled here; the list of shown texts is left as it is.
    dialogs.answers.assign(100, ModalResult::Yes);
    form = std::make_unique<TForm2>(random, &dialogs);
    form->show();
    form->activateWindow();
    // Shortcuts and QApplication::focusWidget() depend on the window being active, so the test
    // waits for that. If it fails here in init, QtTest doesn't run the test function.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void WindowTest::theWindowIsTheDesignedForm() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Form2"));
    QCOMPARE(form->pos(), QPoint(0, 0));
    QCOMPARE(form->size(), QSize(ClientWidth, ClientHeight));
    QVERIFY(!form->windowIcon().isNull());
    QCOMPARE(form->palette().color(QPalette::Window), DesktopColour);
    QCOMPARE(form->font().pixelSize(), 11);
    QCOMPARE(form->focusWidget(), form->Button1);
    // the movement buttons' lower right corners must be inside the client area
    QVERIFY(form->Button2->geometry().right() < ClientWidth);
    // QRect::bottom() is the last row inside the rectangle, top + height - 1: for Button4 280 + 25
    // - 1 = 304. That is why the comparison is strict.
    QVERIFY(form->Button4->geometry().bottom() < ClientHeight);
}

void WindowTest::theWidgetsStandWhereTheFormPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    // text() returns the caption with its ampersand, which marks the letter Qt uses for the Alt
    // shortcut, so the expected captions carry it too.
    QTest::newRow("Button1") << "Button1" << QRect(392, 256, 25, 25) << "&a";
    QTest::newRow("Button2") << "Button2" << QRect(440, 256, 25, 25) << "&d";
    QTest::newRow("Button3") << "Button3" << QRect(416, 232, 25, 25) << "&w";
    QTest::newRow("Button4") << "Button4" << QRect(416, 280, 25, 25) << "&s";
    QTest::newRow("RadioButton1") << "RadioButton1" << QRect(56, 128, 25, 25) << "";
    QTest::newRow("RadioButton2") << "RadioButton2" << QRect(240, 48, 25, 25) << "";
    QTest::newRow("RadioButton3") << "RadioButton3" << QRect(144, 80, 25, 25) << "";
    QTest::newRow("RadioButton4") << "RadioButton4" << QRect(80, 200, 17, 17) << "";
    QTest::newRow("RadioButton5") << "RadioButton5" << QRect(368, 96, 17, 17) << "";
    QTest::newRow("RadioButton6") << "RadioButton6" << QRect(240, 232, 17, 17) << "";
}

void WindowTest::theWidgetsStandWhereTheFormPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    // QAbstractButton is the common base of QPushButton and QRadioButton, so one test body serves
    // both kinds of row.
    auto* widget = qobject_cast<QAbstractButton*>(named(name));
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->text(), caption);
    QVERIFY(widget->isVisible() && widget->isEnabled());
    QVERIFY(!widget->isChecked());
}

void WindowTest::piecesHaveTheirFontsAndColours() {
    QCOMPARE(form->Label1->text(),
             QStringLiteral(
                 u"Posbírej všechna kolečka než tě nepřítel chytí! (Musíš středem kolečka.)"));
    QCOMPARE(form->Label1->pos(), QPoint(8, 8));
    QCOMPARE(form->Label1->font().pixelSize(), 12);
    QVERIFY(form->Label1->font().bold());
    // the whole instruction stays inside the window
    QVERIFY2(form->Label1->geometry().right() < ClientWidth,
             qPrintable(QString::number(form->Label1->width())));

    const Game& game = form->game();
    QCOMPARE(form->zrout->text(), QStringLiteral("<"));
    QCOMPARE(form->zrout->font().pixelSize(), 13);
    QVERIFY(!form->zrout->font().bold());
    QCOMPARE(form->zrout->palette().color(QPalette::ButtonText), PlayerColour);
    // The start places are drawn by the game, so they are compared with the Game's own pieces and
    // not with fixed numbers.
    QCOMPARE(form->zrout->pos(),
             QPoint(game.piece(PieceId::Zrout).Left, game.piece(PieceId::Zrout).Top));
    for (QPushButton* chaser : {form->stihac, form->stihac1}) {
        QCOMPARE(chaser->text(), QStringLiteral("x"));
        QCOMPARE(chaser->font().pixelSize(), 13);
        QVERIFY(chaser->font().bold());
        QCOMPARE(chaser->palette().color(QPalette::ButtonText), ChaserColour);
        QCOMPARE(chaser->size(), QSize(25, 25));
    }
    QCOMPARE(form->stihac->pos(),
             QPoint(game.piece(PieceId::Stihac).Left, game.piece(PieceId::Stihac).Top));
    QCOMPARE(form->stihac1->pos(),
             QPoint(game.piece(PieceId::Stihac1).Left, game.piece(PieceId::Stihac1).Top));
}

void WindowTest::theTabOrderIsTheCreationOrder() {
    QList<QWidget*> expected{form->Button1, form->Button2, form->Button3,
                             form->Button4, form->zrout,   form->stihac};
    for (QRadioButton* dot : form->RadioButton)
        expected << dot;
    expected << form->stihac1;

    QList<QWidget*> chain;
    // The focus chain is a ring that also holds widgets Tab skips, hence the filter. The loop
    // stops by length: were there too few Tab stops, it would come round to Button1 again and the
    // comparison would fail instead of the loop running on.
    for (QWidget* w = form->Button1; chain.size() < expected.size(); w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w;
    QCOMPARE(chain, expected);
    QCOMPARE(form->Label1->focusPolicy(), Qt::NoFocus);

    // stacking is not the tab order: the pieces are drawn over the dots, the chasers on top
    const QObjectList stack = form->children();
    // Among siblings, Qt paints children() from first to last, so a higher index means nearer the
    // front. Raising a widget moves it to the end of this list without touching the focus chain.
    const auto level = [&stack](QWidget* w) { return stack.indexOf(w); };
    for (QRadioButton* dot : form->RadioButton)
        QVERIFY(level(dot) < level(form->zrout));
    QVERIFY(level(form->zrout) < level(form->stihac));
    QVERIFY(level(form->zrout) < level(form->stihac1));
}

void WindowTest::theTimersRunAtTheirIntervals() {
    const QList<std::pair<QTimer*, int>> timers{
        {form->Timer1, 200}, {form->Timer2, 150}, {form->Timer3, 150}};
    for (const auto& [timer, interval] : timers) {
        QCOMPARE(timer->interval(), interval);
        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
    }
}

void WindowTest::eachKeyPressClicksItsButtonAtOnce_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("button"); // 1..4, or 0 for none
    // The column's type is Qt::KeyboardModifiers, and QtTest requires the streamed value to have
    // exactly that type; the bare enumerator Qt::NoModifier has not.
    const auto none = Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("a") << int(Qt::Key_A) << none << "a" << false << "Button1" << 1;
    QTest::newRow("d") << int(Qt::Key_D) << none << "d" << false << "Button1" << 2;
    QTest::newRow("w") << int(Qt::Key_W) << none << "w" << false << "Button1" << 3;
    QTest::newRow("s") << int(Qt::Key_S) << none << "s" << false << "Button1" << 4;
    QTest::newRow("Shift+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "A"
                             << false << "Button1" << 1;
    // Caps Lock changes the text but sets no modifier, so this row has a capital "A" without
    // Shift.
    QTest::newRow("A with Caps Lock") << int(Qt::Key_A) << none << "A" << false << "Button1" << 1;
    QTest::newRow("Alt+d") << int(Qt::Key_D) << Qt::KeyboardModifiers(Qt::AltModifier) << "d"
                           << false << "Button1" << 2;
    QTest::newRow("Alt+Shift+W") << int(Qt::Key_W)
                                 << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier)
                                 << "W" << false << "Button1" << 3;
    QTest::newRow("auto-repeated s") << int(Qt::Key_S) << none << "s" << true << "Button1" << 4;
    QTest::newRow("d on a dot") << int(Qt::Key_D) << none << "d" << false << "RadioButton3" << 2;
    QTest::newRow("w on the player") << int(Qt::Key_W) << none << "w" << false << "zrout" << 3;
    QTest::newRow("a on a chaser") << int(Qt::Key_A) << none << "a" << false << "stihac1" << 1;
    QTest::newRow("another letter") << int(Qt::Key_Q) << none << "q" << false << "Button1" << 0;
    // With Ctrl the key code is still A but the text is the control character 1, and no button may
    // be clicked.
    QTest::newRow("Ctrl+a") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier)
                            << "\x01" << false << "Button1" << 0;
}

void WindowTest::eachKeyPressClicksItsButtonAtOnce() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, repeat);
    QFETCH(QString, focus);
    QFETCH(int, button);

    named(focus)->setFocus();
    // A QSignalSpy can't be copied, so the list holds shared pointers to them.
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (QPushButton* b : movementButtons())
        spies << std::make_shared<QSignalSpy>(b, &QPushButton::clicked);

    // Buttons count from 1 and spies from 0: for "d" the column is 2 and only i = 1 expects a
    // click. A 0 matches no i, so all four counts must then be 0.
    press(key, modifiers, text, repeat);
    // counted straight after the press, before any event is processed
    for (int i = 0; i < 4; ++i)
        QCOMPARE(spies[i]->count(), i + 1 == button ? 1 : 0);
}

void WindowTest::tenFastPressesAreTenClicks() {
    form->Timer2->stop();
    form->Timer3->stop();
    QSignalSpy clicks(form->Button2, &QPushButton::clicked);
    // Read from the Game before the presses, while the end is read from the widget, so the two
    // have to agree. One first press and nine auto-repeats at 5 pixels each make the 50 below.
    const int left = form->game().piece(PieceId::Zrout).Left;
    press(Qt::Key_D, Qt::NoModifier, "d");
    for (int i = 1; i < 10; ++i)
        press(Qt::Key_D, Qt::NoModifier, "d", true);
    QCOMPARE(clicks.count(), 10);
    QCOMPARE(form->zrout->x(), left + 50);
}

void WindowTest::spaceAndEnterClickTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void WindowTest::spaceAndEnterClickTheFocusedButton() {
    QFETCH(int, key);
    form->Button3->setFocus();
    QSignalSpy up(form->Button3, &QPushButton::clicked);
    // Button1 has the focus when the form opens, so its count shows that the key follows the focus
    // and doesn't stay with the first button.
    QSignalSpy left(form->Button1, &QPushButton::clicked);
    press(key, Qt::NoModifier, key == Qt::Key_Space ? " " : "\r");
    QCOMPARE(up.count(), 1);
    QCOMPARE(left.count(), 0);
}

void WindowTest::tabAndArrowsMoveTheFocus() {
    QCOMPARE(QApplication::focusWidget(), form->Button1);
    press(Qt::Key_Tab, Qt::NoModifier, "\t");
    QCOMPARE(QApplication::focusWidget(), form->Button2);
    // The arrows follow the tab order, not the layout: Right goes from Button2 at x 440 to
    // Button3, which stands further left at 416. Each step here starts from the focus the previous
    // one left.
    press(Qt::Key_Right, Qt::NoModifier, {});
    QCOMPARE(QApplication::focusWidget(), form->Button3);
    press(Qt::Key_Left, Qt::NoModifier, {});
    QCOMPARE(QApplication::focusWidget(), form->Button2);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still set.
    press(Qt::Key_Backtab, Qt::ShiftModifier, {});
    QCOMPARE(QApplication::focusWidget(), form->Button1);
}

void WindowTest::aMouseClickOnlyMovesThePlayerOnAMovementButton_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("move");
    QTest::newRow("Button1") << "Button1" << QPoint(-5, 0);
    QTest::newRow("Button2") << "Button2" << QPoint(5, 0);
    QTest::newRow("Button3") << "Button3" << QPoint(0, -5);
    QTest::newRow("Button4") << "Button4" << QPoint(0, 5);
    // A default QPoint is (0, 0): the click must leave the player where he is.
    QTest::newRow("the player") << "zrout" << QPoint();
    QTest::newRow("a chaser") << "stihac" << QPoint();
    QTest::newRow("a dot") << "RadioButton5" << QPoint();
}

void WindowTest::aMouseClickOnlyMovesThePlayerOnAMovementButton() {
    QFETCH(QString, target);
    QFETCH(QPoint, move);
    // With both timers stopped, a change of position can only come from the click.
    form->Timer2->stop();
    form->Timer3->stop();

    QWidget* widget = named(target);
    const QPoint player = form->zrout->pos();
    const QPoint chaser = form->stihac->pos();
    // The click goes to a point in the window, so Qt looks up the widget there as for a real
    // mouse. geometry() is relative to the form, which is the parent, so its centre serves as the
    // window position: (376, 104) for RadioButton5.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, widget->geometry().center());
    QCOMPARE(form->zrout->pos() - player, move);
    QCOMPARE(form->stihac->pos(), chaser);
    QCOMPARE(QApplication::focusWidget(), widget); // a click takes the focus
    for (int i = 0; i < DotCount; ++i)
        QCOMPARE(form->RadioButton[i]->isChecked(), widget == form->RadioButton[i]);
    QVERIFY(dialogs.shown.isEmpty());
}

void WindowTest::aPlayerFarAwayComesBackAndEats() {
    // The pattern matches each message, so a single Qt warning, such as one about an impossible
    // widget position, fails the test.
    QTest::failOnWarning(QRegularExpression(".*"));
    form->Timer2->stop();
    form->Timer3->stop();
    const QPoint start = form->zrout->pos();
    const int far = 220000; // steps: 1.1 million pixels, far beyond where the widget stops
    for (int i = 0; i < far; ++i)
        form->Button1->click();
    // The Game keeps the true position while the widget is held at the limit. Were the held value
    // fed back into the Game, the same number of steps to the right would overshoot the start
    // checked below.
    QCOMPARE(form->game().piece(PieceId::Zrout).Left, start.x() - far * 5);
    QCOMPARE(form->zrout->x(), -form::FarAway); // out of sight, and no further
    tick(form->Timer1);                         // the mouth still works out there
    QCOMPARE(form->zrout->text(), QStringLiteral("-"));

    for (int i = 0; i < far; ++i)
        form->Button2->click();
    QCOMPARE(form->zrout->pos(), start);
    // then straight onto dot 5's centre (376, 104)
    while (form->zrout->x() < 360)
        form->Button2->click();
    // No more than one of these two loops moves him. From y 130 the first climbs in fives to 100,
    // and the second has nothing to do; from y 60 the first is skipped and the second comes down
    // to 85.
    while (form->zrout->y() > 100)
        form->Button3->click();
    while (form->zrout->y() < 85)
        form->Button4->click();
    // An eaten dot is hidden, and index 4 is dot 5.
    QVERIFY(!form->RadioButton[4]->isVisible());
}

void WindowTest::aScreenReaderCanTellThePiecesApart_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("Button1") << "Button1"
                             << "a"
                             << "doleva";
    QTest::newRow("Button2") << "Button2"
                             << "d"
                             << "doprava";
    QTest::newRow("Button3") << "Button3"
                             << "w"
                             << "nahoru";
    QTest::newRow("Button4") << "Button4"
                             << "s" << u"dolů"_s;
    QTest::newRow("zrout") << "zrout"
                           << "<" << u"hráč"_s;
    // Both chasers are named "x" after their caption, so only the description tells them apart.
    // The dots have no caption and carry the same words in both places.
    QTest::newRow("stihac") << "stihac"
                            << "x" << u"pronásledovatel 1"_s;
    QTest::newRow("stihac1") << "stihac1"
                             << "x" << u"pronásledovatel 2"_s;
    QTest::newRow("RadioButton1") << "RadioButton1" << u"kolečko 1"_s << u"kolečko 1"_s;
    QTest::newRow("RadioButton6") << "RadioButton6" << u"kolečko 6"_s << u"kolečko 6"_s;
}

void WindowTest::aScreenReaderCanTellThePiecesApart() {
    QFETCH(QString, widget);
    QFETCH(QString, name);
    QFETCH(QString, description);

    // Qt keeps the interface in its own cache, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(named(widget));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
}

void WindowTest::theMouthIsReadThroughTheAccessibleName() {
    form->Timer2->stop();
    form->Timer3->stop();
    form->Button4->click();
    tick(form->Timer1);
    // Fetched once and read after both ticks: the second reading shows that the name follows the
    // caption and isn't a copy taken at the first query.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form->zrout);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("l"));
    tick(form->Timer1);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("v"));
}

// A close as a window manager's button or Alt+F4 asks for it (QWindow::close(), which is what
// Qt's Wayland platform calls) ends the game's event loop. The native window stays until the
// game leaves: destroyed amid the window system's events, it was freed under a thread of Qt's
// Wayland platform still using it.
void WindowTest::aCloseEndsTheGameAndLeavesTheWindowItsNativeWindow() {
    // The close is queued to run once exec() has started, as it would in the running game.
    // handle() is the platform's window and becomes null when that is destroyed, so it is read
    // right after close() returns, within the same event.
    bool keptItsWindow = false;
    QTimer::singleShot(0, form.get(), [&] {
        form->windowHandle()->close();
        keptItsWindow = form->windowHandle() && form->windowHandle()->handle();
    });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); }); // a game that stays
    // The loop must end by itself with 0; if the close doesn't end it, the timer above does so
    // with 1 and the comparison fails.
    QCOMPARE(QCoreApplication::exec(), 0);                             // as the game's main runs it
    QVERIFY(!form->isVisible());
    QVERIFY(keptItsWindow);
}

// A modal box keeps the player's own mouse and keyboard from the window, but a click that a
// screen reader or another program gives a button still reaches it.
void WindowTest::noClickOrKeyMovesThePlayerUnderAQuestion() {
    // Dropped first because the assignment below builds the new form before it releases the old
    // one, and two windows would be open at once.
    form.reset();
    ClockRandom caughtAtOnce = ClockRandom::seeded(10); // stihac1 starts on the player
    dialogs.answers = {ModalResult::No};
    form = std::make_unique<TForm2>(caughtAtOnce, &dialogs);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    const QPoint start = form->zrout->pos();
    // Runs while the question is open, called from within the form's own tick. click() calls the
    // button directly and so passes by the blocking of input, while the key press takes the way
    // through the window.
    dialogs.whileOpen = [&] {
        for (QPushButton* button : movementButtons())
            button->click();
        press(Qt::Key_D, Qt::NoModifier, "d");
    };
    // stihac1 stands on the player from the start, so this one tick catches him and opens the
    // question, and the code above runs before it returns.
    tick(form->Timer3);
    QCOMPARE(dialogs.shown, QStringList{u"Dostali tě, ještě jednou?"_s});
    QCOMPARE(form->zrout->pos(), start);
    // The Game is checked as well as the widget, since a move could change the one and not yet
    // show in the other.
    QCOMPARE(
        QPoint(form->game().piece(PieceId::Zrout).Left, form->game().piece(PieceId::Zrout).Top),
        start);
    // and after the No, nothing moves him either
    dialogs.whileOpen = {};
    // Button2 moves along x alone, so Left is enough to look at: a click that counted would make
    // it start.x() + 5.
    form->Button2->click();
    QCOMPARE(form->game().piece(PieceId::Zrout).Left, start.x());
}

// Supplies main(), which creates the QApplication and runs the private slots in the order they are
// declared. The .moc file has to be included here because the class with Q_OBJECT is defined in a
// source file and not in a header.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
