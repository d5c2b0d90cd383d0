/*
 * Paints the start-up picture in code and lays a progress bar over it; progress() sets the bar and
 * repaints at once.
 */
#include "app/Splash.h"

#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>

namespace {
QPixmap splashPicture() {
    // Every coordinate below assumes this 540 by 568 size: the gradient spans the full height and
    // the text boxes the full width.
    QPixmap pixmap(540, 568);
    QPainter p(&pixmap);
    QLinearGradient sky(0, 0, 0, 568);
    sky.setColorAt(0, QColor(11, 46, 89));
    sky.setColorAt(1, QColor(31, 111, 178));
    p.fillRect(pixmap.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    // A ball with its seams, drawn rather than shipped as a file.
    p.setPen(QPen(QColor(200, 30, 30), 4));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(270, 210), 110, 110);
    // Qt angles are in sixteenths of a degree: each seam spans 120 degrees, the left one centred
    // on 0 degrees (its box's right side), the right one on 180.
    p.drawArc(QRectF(110, 100, 120, 220), -60 * 16, 120 * 16);
    p.drawArc(QRectF(310, 100, 120, 220), 120 * 16, 120 * 16);
    p.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"), 40, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(0, 350, 540, 70), Qt::AlignCenter, QStringLiteral("KELMARO"));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    p.drawText(QRect(0, 420, 540, 40), Qt::AlignCenter, QStringLiteral("Numeritos y Estadisticas"));
    return pixmap;
}
} // namespace

KelmaroSplash::KelmaroSplash() : QSplashScreen(splashPicture()) {
    bar_ = new QProgressBar(this);
    // Leaves 40 pixels on each side of the 540-wide picture, below the subtitle box that ends at
    // 460.
    bar_->setGeometry(40, 500, 460, 22);
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
}

void KelmaroSplash::progress(int percent) {
    bar_->setValue(percent);
    // repaint() paints immediately instead of queuing an update, so the bar moves without waiting
    // for the event loop.
    repaint();
}
