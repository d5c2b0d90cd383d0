// Writes the program's mark at the icon sizes of the desktop menu: scale_icon MARK.png FOLDER SIZE...
// gives FOLDER/SIZE.png for each size.
#include <QGuiApplication>
#include <QImage>

int main(int argc, char** argv) {
    if (argc < 4)
        return 2;
    const QImage mark(QString::fromLocal8Bit(argv[1]));
    if (mark.isNull())
        return 1;
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QImage icon = mark.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (size <= 0 || !icon.save(QString::fromLocal8Bit(argv[2]) + QStringLiteral("/%1.png").arg(size)))
            return 1;
    }
    return 0;
}
