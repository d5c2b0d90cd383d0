/*
 * Draws the demo's placeholder pictures with QPainter onto QImages and writes them to disk through
 * save, which turns a failed write into a db::DbError. silhouette and leagueLogo each draw one
 * fixed design. leagueImages walks the model's teams, then its players: each team gets a coloured
 * disc with its short name, and each player gets a head-and-shoulders figure with initials. All
 * colours come from one Rng built from the model's seed and part 3, so the same seed gives the
 * same colours and leaves out the same files.
 */
#include "demo/Artwork.h"

#include "demo/Names.h"
#include "demo/Random.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace demo {

namespace {

void save(const QImage& image, const QString& path, const char* format) {
    // 88 is passed as the quality argument of QImage::save; a false return, such as an unwritable
    // folder, becomes a DbError naming the path.
    if (!image.save(path, format, 88))
        throw db::DbError(QStringLiteral("No se puede escribir la imagen %1.").arg(path));
}

void drawCentredText(QPainter& painter, const QRect& box, const QString& text, int pixelSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, text);
}

QColor colourFrom(Rng& rng) {
    // Each call takes three draws from rng in a fixed order, so a picture's colour depends on how
    // many calls came before it.
    return QColor::fromHsv(int(rng.below(360)), 150 + int(rng.below(90)), 90 + int(rng.below(80)));
}

QString initials(const Player& p) {
    // One letter from each of the upper-cased given name and surname; an empty name adds nothing,
    // so the result may have fewer than two letters.
    return names::plainUpper(p.nombre).left(1) + names::plainUpper(p.apellidos).left(1);
}

} // namespace

void Artwork::silhouette(const QString& folder) {
    QImage image(120, 140, QImage::Format_RGB32);
    image.fill(QColor(0xd9, 0xd9, 0xd9));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x7a, 0x7a, 0x7a));
    painter.drawEllipse(QPoint(60, 50), 30, 30);
    // Centred on the bottom edge of the 140-pixel-high image, so only the top half of this ellipse
    // shows, as shoulders.
    painter.drawEllipse(QPoint(60, 140), 45, 50);
    painter.end();
    save(image, folder + QStringLiteral("/FotoSilueta.png"), "PNG");
    save(image, folder + QStringLiteral("/FotoSilueta.jpg"), "JPG");
}

void Artwork::leagueLogo(const QString& path, const QString& initials, const QColor& colour) {
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 4));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRect(4, 4, 120, 120), 18, 18);
    painter.setPen(Qt::white);
    drawCentredText(painter, image.rect(), initials, 44);
    painter.end();
    save(image, path, "PNG");
}

int Artwork::leagueImages(const LeagueModel& model, const QString& folder) {
    if (!QDir().mkpath(folder))
        throw db::DbError(QStringLiteral("No se puede crear la carpeta %1.").arg(folder));
    Rng rng = Rng::forPart(model.options.seed, 3);
    int written = 0;
    for (int t = 0; t < model.teams.size(); ++t) {
        const Team& team = model.teams[t];
        // The colour is drawn before the skip test, so a team without a logo still uses its draws
        // and the colours of later teams stay the same.
        const QColor colour = colourFrom(rng);
        // Teams 5, 12, 19 and so on, by index, get no file.
        if (t % 7 == 5)
            continue; // no logo: the report shows the silhouette
        QImage image(128, 128, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour.darker(160), 6));
        painter.setBrush(colour);
        painter.drawEllipse(QRect(6, 6, 116, 116));
        painter.setPen(Qt::white);
        drawCentredText(painter, image.rect(), team.shortName, 36);
        painter.end();
        save(image, folder + QLatin1Char('/') + team.code + QStringLiteral(".jpg"), "JPG");
        ++written;
    }
    for (const Player& p : model.players) {
        // As with teams, the colour is drawn first, and perMille takes its own draw after it, so
        // skipped players keep the sequence aligned.
        const QColor colour = colourFrom(rng);
        if (rng.perMille(60))
            continue; // no photo
        QImage image(96, 120, QImage::Format_RGB32);
        image.fill(colour.lighter(170));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        QPainterPath shoulders;
        shoulders.addEllipse(QRect(8, 84, 80, 70));
        painter.drawPath(shoulders);
        painter.drawEllipse(QRect(26, 18, 44, 50));
        painter.setPen(Qt::white);
        // The initials are centred in the head's rectangle, not in the whole image.
        drawCentredText(painter, QRect(26, 18, 44, 50), initials(p), 20);
        painter.end();
        save(image, folder + QLatin1Char('/') + p.code + QStringLiteral(".jpg"), "JPG");
        ++written;
    }
    // Counts only files actually written: skipped teams and players are not included.
    return written;
}

} // namespace demo
