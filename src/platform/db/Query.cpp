/*
 * Runs parameterised SQL and keeps the result rows in memory with a current-row cursor. Reading
 * turns the SQL text into positional placeholders, binds the stored parameters by name and copies
 * every row. openWith then builds a case-insensitive field index, appends the calculated columns
 * and fills them row by row. It fires afterOpen and then afterScroll on the first row. Navigation
 * moves current_ and the eof/bof flags, and each real move fires afterScroll. exec runs statements
 * without rows and leaves the cached rows untouched.
 */
#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace {
// Binds the positional placeholders from the named parameters.
void bindAll(QSqlQuery& q, const PositionalSql& positional, const QHash<QString, QVariant>& params) {
    // One entry per placeholder, so a name used twice in the text is bound twice, both times to
    // the same stored value.
    for (int i = 0; i < positional.parameterOrder.size(); ++i) {
        const QString key = positional.parameterOrder[i].toLower();
        q.bindValue(i, params.value(key));
    }
}
} // namespace

Query::Query(QString name) : name_(std::move(name)) {}

// ":IdJuego" and "idjuego" are stored under the same key; param() lower-cases but does not strip a
// colon.
void Query::setParam(const QString& name, const QVariant& value) {
    QString key = name.toLower();
    if (key.startsWith(':'))
        key.remove(0, 1);
    params_.insert(key, value);
}

QVariant Query::param(const QString& name) const {
    return params_.value(name.toLower());
}

// Keeps the spelling of each name's first occurrence and drops later ones that differ only in
// case.
QStringList Query::paramNames() const {
    QStringList names;
    for (const QString& n : toPositional(sqlText()).parameterOrder)
        if (!names.contains(n, Qt::CaseInsensitive))
            names << n;
    return names;
}

void Query::requireConnection() const {
    if (!connection_)
        throw DbError(QStringLiteral("%1: la consulta no tiene conexion.").arg(name_));
}

void Query::open() {
    requireConnection();
    // Closing first means a failed read leaves no earlier rows behind.
    close();
    openWith(read(*connection_));
}

Query Query::statement() const {
    Query copy(name_);
    copy.sql_ = sql_;
    copy.params_ = params_;
    return copy;
}

Query::Rows Query::read(Connection& connection) const {
    connection.interruptionPoint();
    const PositionalSql positional = toPositional(sqlText());
    QSqlQuery q(connection.database());
    // Forward-only because the rows are copied once, in order.
    q.setForwardOnly(true);
    if (!q.prepare(positional.text))
        throw DbError::from(q.lastError());
    bindAll(q, positional, params_);
    if (!q.exec())
        throw DbError::from(q.lastError());
    if (!q.isSelect())
        throw DbError(QStringLiteral("%1: la sentencia no devuelve filas.").arg(name_));

    Rows read;
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        read.fields << record.fieldName(i);
    const int dataColumns = int(read.fields.size());
    // size() is -1 when the driver cannot tell, so the vector is reserved only for a known
    // positive count.
    if (q.size() > 0)
        read.rows.reserve(q.size());
    while (q.next()) {
        // Room for the calculated fields, which openWith puts after the data columns.
        QVector<QVariant> row(dataColumns + calcFields_.size());
        for (int i = 0; i < dataColumns; ++i)
            row[i] = q.value(i);
        read.rows.push_back(std::move(row));
    }
    // Catches a failure while fetching, which would otherwise look like the end of the rows.
    if (q.lastError().isValid())
        throw DbError::from(q.lastError());
    return read;
}

void Query::openWith(Rows read) {
    close();
    fields_ = std::move(read.fields);
    fieldIndex_.clear();
    for (int i = 0; i < fields_.size(); ++i)
        fieldIndex_.insert(fields_[i].toLower(), i);
    // Calculated columns come after the data: with 3 data columns, "Total" gets index 3. A
    // calculated name equal to a data column's takes over that name's index.
    for (const QString& calc : calcFields_) {
        fieldIndex_.insert(calc.toLower(), int(fields_.size()));
        fields_ << calc;
    }
    rows_ = std::move(read.rows);
    // Pads rows read by another query, such as a statement() copy with no calculated fields, to
    // the full width.
    for (QVector<QVariant>& row : rows_)
        row.resize(fields_.size());
    open_ = true;
    // current_ walks every row so that setCalcValue in the handler writes into that row.
    // afterScroll does not fire during this walk, because scrolled() is not called.
    if (calcFields && !calcFields_.isEmpty()) {
        for (current_ = 0; current_ < rows_.size(); ++current_)
            calcFields(*this);
    }
    current_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    if (afterOpen)
        afterOpen(*this);
    // Fires afterScroll even when there are no rows, with recNo() at -1.
    scrolled();
}

void Query::reopen(const Params& params) {
    close();
    // Parameters are set before open(), so they keep their new values even if the open fails.
    for (const auto& [name, value] : params)
        setParam(name, value);
    open();
}

void Query::close() {
    // The SQL, parameters, calculated-field names and events survive a close.
    open_ = false;
    rows_.clear();
    fields_.clear();
    fieldIndex_.clear();
    current_ = -1;
    eof_ = bof_ = true;
}

int Query::exec() {
    requireConnection();
    connection_->interruptionPoint();
    const PositionalSql positional = toPositional(sqlText());
    QSqlQuery q(connection_->database());
    if (!q.prepare(positional.text))
        throw DbError::from(q.lastError());
    bindAll(q, positional, params_);
    if (!q.exec())
        throw DbError::from(q.lastError());
    // exec leaves the rows, the current row and the open state as they were.
    lastInsertId_ = q.lastInsertId();
    return q.numRowsAffected();
}

void Query::first() {
    current_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    scrolled();
}

void Query::last() {
    // On an empty result this gives -1.
    current_ = int(rows_.size()) - 1;
    eof_ = rows_.isEmpty();
    bof_ = rows_.isEmpty();
    scrolled();
}

void Query::next() {
    // At the last row only eof is set: the current row stays and afterScroll does not fire. For
    // example, with 3 rows and current 2, next() just sets eof.
    if (rows_.isEmpty() || current_ >= rows_.size() - 1) {
        eof_ = true;
        return;
    }
    ++current_;
    bof_ = false;
    scrolled();
}

void Query::prior() {
    // At the first row, or with no rows, only bof is set and no event fires.
    if (current_ <= 0) {
        bof_ = true;
        return;
    }
    --current_;
    eof_ = false;
    scrolled();
}

void Query::setRecNo(int row) {
    // An out-of-range row or the current row is a no-op with no event.
    if (row < 0 || row >= rows_.size() || row == current_)
        return;
    current_ = row;
    bof_ = eof_ = false;
    scrolled();
}

bool Query::locate(const QString& field, const QVariant& value) {
    const int col = fieldIndex(field);
    if (col < 0)
        return false;
    // Compares string forms, so the value 5 matches a cell "5". NULL cells are skipped, but an
    // empty-string cell matches a null value. When nothing matches, the position does not change.
    const QString wanted = value.toString();
    for (int r = 0; r < rows_.size(); ++r) {
        if (!rows_[r][col].isNull() && rows_[r][col].toString() == wanted) {
            current_ = r;
            bof_ = eof_ = false;
            scrolled();
            return true;
        }
    }
    return false;
}

void Query::scrolled() {
    // No event fires while the query is closed, for example during close().
    if (afterScroll && open_)
        afterScroll(*this);
}

int Query::fieldIndex(const QString& name) const {
    return fieldIndex_.value(name.toLower(), -1);
}

QVariant Query::value(int row, const QString& field) const {
    const int col = fieldIndex(field);
    // An unknown field throws even when the row is out of range. A known field on a missing row,
    // such as the current row of an empty query, gives an invalid QVariant.
    if (col < 0)
        throw DbError(QStringLiteral("%1: Field '%2' not found").arg(name_, field));
    if (row < 0 || row >= rows_.size())
        return {};
    return rows_[row][col];
}

QVariant Query::value(const QString& field) const {
    return value(current_, field);
}

bool Query::isNull(const QString& field) const {
    return value(field).isNull();
}

QString Query::displayText(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Up to 15 significant digits with trailing zeros dropped: 2.50 shows as "2.5", and 0.1
        // shows as "0.1" rather than its full binary expansion.
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

QString Query::text(const QString& field) const {
    return displayText(value(field));
}

int Query::asInt(const QString& field) const {
    // A NULL converts to 0; use isNull to tell the two apart.
    return value(field).toInt();
}

double Query::asDouble(const QString& field) const {
    return value(field).toDouble();
}

void Query::addCalcField(const QString& name) {
    // Duplicates are ignored regardless of case. The index picks up the column only at the next
    // open or openWith.
    if (!calcFields_.contains(name, Qt::CaseInsensitive))
        calcFields_ << name;
}

void Query::setCalcValue(const QString& field, const QVariant& value) {
    const int col = fieldIndex(field);
    // Writes any column, data columns included, of the current row only. With no current row it
    // throws the same "not found" text.
    if (col < 0 || current_ < 0 || current_ >= rows_.size())
        throw DbError(QStringLiteral("%1: Field '%2' not found").arg(name_, field));
    rows_[current_][col] = value;
}

} // namespace db
