#pragma once

#include "platform/report/Definition.h"

#include <QFont>
#include <QStringList>

namespace report {

// Measures text for the layout pass; replaceable so tests need no particular fonts.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual Length width(const QString& text, const FontSpec& font) const = 0;
    virtual Length lineHeight(const FontSpec& font) const = 0;
};

// Measures with Qt's font metrics at printer resolution.
class QtTextMeasurer : public TextMeasurer {
public:
    Length width(const QString& text, const FontSpec& font) const override;
    Length lineHeight(const FontSpec& font) const override;
};

// The Qt font of a spec, at its point size.
QFont qtFont(const FontSpec& font);

// Breaks text into lines no wider than width: at spaces where it can, inside a word where it must.
// Explicit line breaks are kept.
QStringList wrapText(const QString& text, Length width, const FontSpec& font, const TextMeasurer& measurer);

} // namespace report
