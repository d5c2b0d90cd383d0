#pragma once

#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"

#include <QTextStream>
#include <functional>

namespace cli {

// How a cell shows: by default as the grids show values (Query::displayText).
using CellText = std::function<QString(const QString& field, const QVariant& value)>;

// Writes a grid's rows under its headings: CSV (CRLF lines), or text in aligned columns.
void writeGrid(QTextStream& out, const db::Query& q, const QVector<db::GridColumn>& columns, bool csv,
               const CellText& cellText = {});

} // namespace cli
