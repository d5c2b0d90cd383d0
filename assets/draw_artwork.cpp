// Draws the program's fixed artwork into the folder given on the command line:
//   mark.png     the product mark (a ball with a K on a navy disc)
//   trophy.png   a gold cup
//   batter.png   batter icon (a bat and a ball)
//   pitcher.png  pitcher icon (a ball in flight with its trail)
//   dedo.png     a hand pointing right (the backup is done)
//   FotoSilueta.jpg  a grey head-and-shoulders silhouette, for a web server that has none
// The PNGs are kept in the repository; run this again only to change them.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <cmath>

namespace {

// Premultiplied ARGB filled with transparent, so every pixel a picture leaves unpainted stays
// see-through in the saved PNG.
QImage canvas(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The red stitches of a baseball centred at c with radius r.
void stitches(QPainter& p, QPointF c, double r) {
    // Pen width scales with the radius, so the stitches keep their proportions at any size; for
    // the mark's ball (r = 82) it is about 4.9 px.
    p.setPen(QPen(QColor(200, 30, 40), r * 0.06, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // side -1 draws the left seam and side 1 its mirror on the right.
    for (int side : {-1, 1}) {
        QPainterPath seam;
        // Each seam runs from near the top of the ball to near the bottom, 0.55 r off centre; the
        // control points at 0.2 r bow it in towards the middle.
        const QPointF a = c + QPointF(side * r * 0.55, -r * 0.83);
        const QPointF b = c + QPointF(side * r * 0.55, r * 0.83);
        seam.moveTo(a);
        seam.cubicTo(c + QPointF(side * r * 0.2, -r * 0.3), c + QPointF(side * r * 0.2, r * 0.3), b);
        p.drawPath(seam);
        // Seven ticks at t = 1/8 … 7/8 of the seam's length, so none falls on the seam's ends;
        // each is 0.18 r long and slightly tilted.
        for (int i = 1; i < 8; ++i) {
            const double t = i / 8.0;
            const QPointF at = seam.pointAtPercent(t);
            p.drawLine(at + QPointF(-r * 0.09, -r * 0.03), at + QPointF(r * 0.09, r * 0.03));
        }
    }
}

void ball(QPainter& p, QPointF c, double r) {
    // The gradient's centre is moved up and left by 0.35 r, so the white highlight sits at the top
    // left, and its radius of 1.4 r keeps the far edge from turning fully grey.
    QRadialGradient shade(c - QPointF(r * 0.35, r * 0.35), r * 1.4);
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(1, QColor(205, 205, 195));
    p.setPen(QPen(QColor(90, 90, 90), r * 0.04));
    p.setBrush(shade);
    p.drawEllipse(c, r, r);
    // Stitches are drawn after the fill so they lie on top of the shaded ball.
    stitches(p, c, r);
}

QImage mark() {
    QImage image = canvas(256, 256);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // With radius 120 and a 10 px pen the disc's outer edge reaches 125 px from the centre, inside
    // the 256 px canvas.
    p.setPen(QPen(QColor(200, 30, 40), 10));
    p.setBrush(QColor(0, 0, 110));
    p.drawEllipse(QPointF(128, 128), 120, 120);
    ball(p, QPointF(128, 128), 82);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(120);
    p.setFont(font);
    p.setPen(QColor(0, 0, 110));
    // The K is drawn last, in the disc's navy, centred on the whole canvas and so over the middle
    // of the ball.
    p.drawText(QRectF(0, 0, 256, 256), Qt::AlignCenter, QStringLiteral("K"));
    return image;
}

QImage trophy() {
    QImage image = canvas(128, 128);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs across the full width, dark at both edges and brightest a little left of
    // centre.
    QLinearGradient gold(0, 0, 128, 0);
    gold.setColorAt(0, QColor(150, 110, 10));
    gold.setColorAt(0.45, QColor(255, 215, 60));
    gold.setColorAt(1, QColor(150, 110, 10));
    p.setPen(QPen(QColor(110, 80, 0), 3));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree: this one starts at the top and sweeps 180° through
    // the left side; the next sweeps through the right. They are drawn before the cup so the cup
    // hides their inner ends.
    p.drawArc(QRectF(10, 18, 34, 40), 90 * 16, 180 * 16); // handles
    p.drawArc(QRectF(84, 18, 34, 40), -90 * 16, 180 * 16);
    p.setBrush(gold);
    QPainterPath cup;
    cup.moveTo(26, 12);
    cup.lineTo(102, 12);
    // The cup's two curves meet at (64, 78), where the stem starts; stem, base and plinth then
    // stack down to y = 120.
    cup.cubicTo(102, 60, 86, 76, 64, 78);
    cup.cubicTo(42, 76, 26, 60, 26, 12);
    p.drawPath(cup);
    p.drawRect(QRectF(58, 78, 12, 20));  // stem
    p.drawRect(QRectF(38, 98, 52, 10));  // base
    p.drawRect(QRectF(30, 108, 68, 12)); // plinth
    p.setPen(QPen(QColor(255, 245, 180), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 22), QPointF(44, 52)); // shine
    return image;
}

QImage batter() {
    QImage image = canvas(128, 128);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawing happens about the canvas centre, turned 45° anticlockwise on screen, so the barrel
    // (positive x) points up and right and the handle down and left.
    p.translate(64, 64);
    p.rotate(-45);
    QLinearGradient wood(0, -10, 0, 10);
    wood.setColorAt(0, QColor(230, 180, 110));
    wood.setColorAt(1, QColor(160, 100, 40));
    p.setPen(QPen(QColor(100, 60, 20), 2));
    p.setBrush(wood);
    QPainterPath bat;
    bat.moveTo(-56, -3);
    bat.lineTo(-10, -4);
    bat.cubicTo(10, -11, 40, -12, 54, -10);
    bat.cubicTo(60, -9, 60, 9, 54, 10);
    bat.cubicTo(40, 12, 10, 11, -10, 4);
    bat.lineTo(-56, 3);
    bat.closeSubpath();
    p.drawPath(bat);
    p.setBrush(QColor(100, 60, 20));
    p.drawEllipse(QPointF(-57, 0), 4, 6); // knob
    // The transform is dropped before the ball, so the ball is placed in canvas coordinates, in
    // the bottom-right corner.
    p.resetTransform();
    ball(p, QPointF(98, 98), 22);
    return image;
}

QImage pitcher() {
    QImage image = canvas(128, 128);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Navy at alpha 170, so the trail is partly transparent.
    p.setPen(QPen(QColor(0, 0, 110, 170), 6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) { // the trail behind the ball
        const double y = 52 + i * 14;
        // Lines at y = 52, 66 and 80 start at x = 8, 14 and 20 but all end at 52, a stagger; the
        // ball, drawn after and reaching left to x = 50, covers their ends.
        p.drawLine(QPointF(8 + i * 6, y), QPointF(52, y));
    }
    ball(p, QPointF(84, 66), 34);
    return image;
}

QImage hand() {
    QImage image = canvas(160, 112);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 70, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(245, 200, 160));
    // Order matters: each later shape covers the earlier ones, so the palm hides the left ends of
    // the fingers and the sleeve covers all but the right 8 px of the cuff.
    p.drawRoundedRect(QRectF(6, 30, 30, 56), 8, 8);    // cuff
    p.drawRoundedRect(QRectF(70, 30, 84, 22), 11, 11); // the pointing finger
    for (int i = 0; i < 3; ++i)                        // the folded fingers
        p.drawRoundedRect(QRectF(70, 50 + i * 16, 36, 18), 9, 9);
    p.drawRoundedRect(QRectF(32, 28, 52, 66), 16, 16); // palm
    p.drawRoundedRect(QRectF(44, 16, 36, 20), 10, 10); // thumb
    p.setBrush(QColor(0, 0, 110));
    p.drawRoundedRect(QRectF(6, 30, 22, 56), 6, 6); // sleeve
    return image;
}

QImage silhouette() {
    // RGB32 with an opaque grey background, as the picture is saved as JPEG, which keeps no
    // transparency.
    QImage image(240, 300, QImage::Format_RGB32);
    image.fill(QColor(235, 235, 235));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 155));
    p.drawEllipse(QPointF(120, 110), 56, 66);
    QPainterPath shoulders;
    // The shoulders start 20 px below the head's lowest point (110 + 66 = 176) and reach the
    // bottom edge; closeSubpath closes them along that edge.
    shoulders.moveTo(10, 300);
    shoulders.cubicTo(14, 220, 60, 196, 120, 196);
    shoulders.cubicTo(180, 196, 226, 220, 230, 300);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // A QGuiApplication is needed because the mark draws text.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: draw_artwork FOLDER\n";
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]) + '/';
    // The saves are chained with &&, so the first one that fails stops the rest; PNG format is
    // taken from the suffix, and the JPEG is written at quality 90.
    const bool ok = mark().save(dir + "mark.png") && trophy().save(dir + "trophy.png") &&
                    batter().save(dir + "batter.png") && pitcher().save(dir + "pitcher.png") &&
                    hand().save(dir + "dedo.png") && silhouette().save(dir + "FotoSilueta.jpg", "JPEG", 90);
    if (!ok)
        err << "draw_artwork: cannot write into " << dir << '\n';
    return ok ? 0 : 1;
}
