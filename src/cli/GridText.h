#pragma once

// Grids of the commands as text: aligned columns under their headings, or CSV.

#include "platform/db/Query.h"
#include "platform/db/QueryModel.h"

#include <QTextStream>
#include <functional>

namespace cli {

// How a cell shows; by default as in the program's grids (text), or as stored (CSV).
using CellText = std::function<QString(const QString& field, const QVariant& value)>;

// One CSV field, quoted when it has to be.
QString csvField(const QString& value);

// Writes the query's rows under the columns' headings: CSV (CRLF lines), or text in aligned columns.
void writeGrid(QTextStream& out, const db::Query& q, const QVector<db::GridColumn>& columns, bool csv,
               const CellText& cell = {});

} // namespace cli
