#pragma once

#include "dialogs.h"
#include "game.h"
#include "timer.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

// The game window: the form's widgets and timers, and the binding of their events to the rules.
class TForm2 final : public QWidget, private Host {
    Q_OBJECT

public:
    // Without dialogs of the caller's, the end-of-game boxes are real message boxes.
    explicit TForm2(RandomSource& random, Dialogs* dialogs = nullptr);

    const Game& game() const { return game_; }
    QWidget* pieceWidget(PieceId id) const { return pieces_[std::size_t(id)]; }

    // The form's widgets, in the order the form creates them (which is also the tab order).
    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* zrout;
    QPushButton* stihac;
    std::array<QRadioButton*, DotCount> RadioButton;
    QPushButton* stihac1;

    QTimer* const Timer1 = new QTimer(this);
    QTimer* const Timer2 = new QTimer(this);
    QTimer* const Timer3 = new QTimer(this);

    void Button1Click() { played("Button1Click", game_.Button1Click()); }
    void Button2Click() { played("Button2Click", game_.Button2Click()); }
    void Button3Click() { played("Button3Click", game_.Button3Click()); }
    void Button4Click() { played("Button4Click", game_.Button4Click()); }
    void Timer1Timer() { apply(game_.Timer1Timer()); }
    void Timer2Timer() { apply(game_.Timer2Timer()); }
    void Timer3Timer() { apply(game_.Timer3Timer()); }

protected:
    // traces when the window gains and loses the keyboard
    void changeEvent(QEvent* event) override;
    // closing the window ends the game
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate() { apply(game_.FormCreate()); }
    QPushButton* movementButton(const QString& caption, const QString& description, int left,
                                int top, Qt::Key letter, void (TForm2::*handler)());
    QPushButton* pieceButton(PieceId id, const QString& description, const QFont& font,
                             QColor colour);
    void runTimer(QTimer* timer, int interval, void (TForm2::*handler)());
    void apply(Changes changes);
    // Applies a move and traces it (category zrout.play, off unless QT_LOGGING_RULES asks).
    void played(const char* handler, Changes changes);

    void ShowMessage(const std::string& text) override;
    ModalResult MessageDlg(const std::string& text) override;
    void Close() override { close(); }

    MessageBoxes boxes_{this};
    Dialogs& dialogs_;
    TimerSwitch timer2_{*Timer2};
    TimerSwitch timer3_{*Timer3};
    Game game_;
    std::array<QWidget*, PieceCount> pieces_{};
};
