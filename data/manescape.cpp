// Writes a manual page with every character outside ASCII as troff's escape for it (\[u00ED]),
// so that any troff renders it without a converter in front, whatever the reader's locale.
//   manescape IN OUT
#include <QFile>
#include <QString>

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    QFile in(QString::fromLocal8Bit(argv[1]));
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    const QString page = QString::fromUtf8(in.readAll());
    QByteArray escaped;
    for (const char32_t c : page.toUcs4()) {
        if (c < 0x80)
            escaped += char(c);
        else
            escaped +=
                "\\[u" + QByteArray::number(uint(c), 16).toUpper().rightJustified(4, '0') + ']';
    }
    return out.write(escaped) == escaped.size() ? 0 : 1;
}
