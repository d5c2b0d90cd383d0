/*
 * Measures and wraps report text. Widths and heights come from Qt's font metrics on a 1×1 image
 * set to 1200 dots per inch, built once, and are converted to Length units. wrapText works through
 * any TextMeasurer: it breaks each paragraph at spaces and splits a word wider than the line with
 * fittingPrefix.
 */
#include "platform/report/TextMeasurer.h"

#include <QFontMetricsF>
#include <QImage>

namespace report {

namespace {
constexpr double kDpi = 1200;

// A paint device at printer resolution, so metrics do not depend on the screen.
const QImage& metricsDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 1200 dots per inch is 1200 / 0.0254 ≈ 47244.09 dots per metre, rounded to 47244.
        const int dotsPerMetre = int(kDpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

Length toLength(qreal pixels) {
    // 254 units per inch, so 1200 pixels become 254.
    return pixels * 254.0 / kDpi;
}

// The longest prefix of word that fits; at least one character so wrapping always advances.
int fittingPrefix(const QString& word, Length width, const FontSpec& font, const TextMeasurer& m) {
    // Starts at one character and grows while the next prefix fits, so a first character wider
    // than width is still taken.
    int n = 1;
    while (n < word.size() && m.width(word.left(n + 1), font) <= width)
        ++n;
    return n;
}
} // namespace

QFont qtFont(const FontSpec& spec) {
    QFont font(spec.family);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    return font;
}

Length QtTextMeasurer::width(const QString& text, const FontSpec& font) const {
    return toLength(QFontMetricsF(qtFont(font), &metricsDevice()).horizontalAdvance(text));
}

Length QtTextMeasurer::lineHeight(const FontSpec& font) const {
    return toLength(QFontMetricsF(qtFont(font), &metricsDevice()).height());
}

QStringList wrapText(const QString& text, Length width, const FontSpec& font, const TextMeasurer& measurer) {
    QStringList lines;
    // Each "\n" starts a paragraph, and simplified trims it and collapses runs of whitespace to
    // single spaces. A blank or whitespace-only paragraph therefore yields one empty line, and
    // empty text gives one empty line.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        QString rest = paragraph.simplified();
        if (rest.isEmpty()) {
            lines << QString();
            continue;
        }
        while (!rest.isEmpty()) {
            const int space = rest.indexOf(QLatin1Char(' '));
            QString word = space < 0 ? rest : rest.left(space);
            rest = space < 0 ? QString() : rest.mid(space + 1);
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (measurer.width(candidate, font) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) {
                lines << line;
                line.clear();
            }
            // A word too wide even alone is cut into fitting pieces, each on its own line. If only
            // three letters fit, "abcdefg" gives "abc" and "def", and "g" begins the next line.
            while (measurer.width(word, font) > width) {
                const int n = fittingPrefix(word, width, font, measurer);
                lines << word.left(n);
                word = word.mid(n);
            }
            line = word;
        }
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace report
