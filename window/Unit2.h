#pragma once

#include "dialogs.h"
#include "play.h"

#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>

class QAbstractButton;
class QLabel;
class QRadioButton;

// The game window: the form's widgets and timers made from its table, and what play asks of
// them.
class TForm2 final : public QWidget, private Window {
    Q_OBJECT

public:
    // Without dialogs of the caller's, the end-of-game boxes are real message boxes.
    explicit TForm2(RandomSource& random, Dialogs* dialogs = nullptr,
                    std::optional<std::uint64_t> seed = std::nullopt);

    const Game& game() const { return game_; }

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

protected:
    // traces when the window gains and loses the keyboard
    void changeEvent(QEvent* event) override;
    // closing the window ends the game
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* make(const form::Widget& widget);
    QPushButton* movementButton(const form::Widget& widget);

    void place(PieceId piece, int left, int top, bool visible) override;
    void caption(const std::string& utf8) override { zrout->setText(QString::fromStdString(utf8)); }
    Shown shown(PieceId piece) const override;
    std::string shownCaption() const override { return zrout->text().toStdString(); }
    void runTimer(int timer, bool running) override;
    void message(const std::string& text) override { dialogs_.ShowMessage(text, answered()); }
    void ask(const std::string& text) override { dialogs_.MessageDlg(text, answered()); }
    Dialogs::Closed answered() {
        return [this](ModalResult result) { play_.answer(result); };
    }
    void close() override { QWidget::close(); }
    bool tracing() const override;
    void trace(const std::string& line) override;

    MessageBoxes boxes_{this};
    Dialogs& dialogs_;
    std::array<QTimer*, 3> timers_{Timer1, Timer2, Timer3};
    Game game_;
    Play play_;
    std::array<QWidget*, PieceCount> pieces_{};
};
