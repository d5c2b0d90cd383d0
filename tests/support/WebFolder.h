#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// A folder of the test's own under the private web server's document root, removed at the end.
// Its URL serves as the web base URL of the images under test.
class WebFolder {
public:
    explicit WebFolder(const QString& prefix);
    ~WebFolder();
    WebFolder(const WebFolder&) = delete;
    WebFolder& operator=(const WebFolder&) = delete;

    void write(const QString& path, const QByteArray& bytes) const; // path relative to the folder
    const QString& url() const { return url_; }

private:
    QString dir_;
    QString url_;
};

// A picture of one colour, encoded as format ("PNG", "JPEG").
QByteArray encodedImage(QSize size, const char* format, QImage::Format pixels = QImage::Format_RGB32,
                        QColor colour = Qt::darkBlue);

// A loopback address on which nothing listens.
QString refusedLocation();
