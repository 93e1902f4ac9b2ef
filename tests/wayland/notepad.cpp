// Another program's window for the game to share the desktop with: whatever is typed into it
// is written to the file named, whole, after every change, and when the window gains the
// keyboard (so the file is there once it can be typed into). Escape closes it.
//
//   notepad FILE
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QShortcut>

#include <cstdio>
#include <cstdlib>

namespace {

class Notepad final : public QPlainTextEdit {
public:
    explicit Notepad(const QString& path) : path_(path) {
        connect(this, &QPlainTextEdit::textChanged, this, &Notepad::save);
    }

protected:
    void changeEvent(QEvent* event) override {
        QPlainTextEdit::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            save();
    }

private:
    void save() {
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(toPlainText().toUtf8());
    }

    QString path_;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    Notepad editor(QString::fromLocal8Bit(argv[1]));
    editor.setWindowTitle(QStringLiteral("Notepad"));
    editor.resize(300, 200);
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), &editor), &QShortcut::activated,
                     &editor, &QWidget::close);
    editor.show();
    const int status = app.exec();
    // On Wayland it leaves at once, as the game does (docs/design.md, "Wayland and Qt 6.4"): the
    // window would go and the process stay, and the test take Escape for unheard.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
