// Office Open XML workbooks through libxlsxwriter in its constant-memory mode: each row is written out
// as soon as the next one starts.
#include "platform/export/ExportError.h"
#include "platform/export/SheetSplitter.h"
#include "platform/export/Spreadsheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <string>
#include <xlsxwriter.h>

namespace exporting {

namespace {
constexpr quint32 kRowsPerSheet = LXW_ROW_MAX;
constexpr int kColumnsPerSheet = LXW_COL_MAX;

ExportError libraryError(const QString& path, lxw_error error) {
    return ExportError(QStringLiteral("No se pudo escribir el archivo %1: %2")
                           .arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(error))));
}

class XlsxSink : public SheetSink {
public:
    XlsxSink(lxw_workbook* workbook, const QString& path) : workbook_(workbook), path_(path) {}

    void beginSheet(int index) override {
        const QByteArray name = QStringLiteral("Hoja%1").arg(index + 1).toUtf8();
        sheet_ = workbook_add_worksheet(workbook_, name.constData());
        if (!sheet_)
            throw ExportError(QStringLiteral("No se pudo crear la hoja %1 del archivo %2")
                                  .arg(index + 1)
                                  .arg(QDir::toNativeSeparators(path_)));
    }

    void writeRow(quint32 row, const std::vector<Cell>& cells) override {
        for (size_t c = 0; c < cells.size(); ++c) {
            const Cell& cell = cells[c];
            lxw_error error = LXW_NO_ERROR;
            if (cell.kind == Cell::Kind::Number) {
                error = worksheet_write_number(sheet_, row, lxw_col_t(c), cell.number, nullptr);
            } else if (cell.kind == Cell::Kind::Text) {
                if (cell.utf8.isNull()) {
                    const QByteArray utf8 = cell.text.toUtf8();
                    utf8_.assign(utf8.constData(), size_t(utf8.size()));
                } else {
                    utf8_.assign(cell.utf8.data(), size_t(cell.utf8.size()));
                }
                error = worksheet_write_string(sheet_, row, lxw_col_t(c), utf8_.c_str(), nullptr);
            }
            if (error != LXW_NO_ERROR)
                throw libraryError(path_, error);
        }
    }

    void endSheet() override {}

private:
    lxw_workbook* workbook_;
    QString path_;
    lxw_worksheet* sheet_ = nullptr;
    std::string utf8_; // the library wants a terminated string
};
} // namespace

WriteResult writeXlsx(const QString& path, RowSource& rows) {
    // The library writes the file itself: let it write a scratch name beside the target and put that
    // in place only when it is complete. The name is only reserved here; the library creates the file,
    // so it gets the usual permissions.
    const QFileInfo target(path);
    QString partial;
    {
        QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                               QStringLiteral(".XXXXXX"));
        if (!reserve.open())
            throw ExportError(QStringLiteral("No se pudo crear el archivo %1: %2")
                                  .arg(QDir::toNativeSeparators(path), reserve.errorString()));
        partial = reserve.fileName();
    }
    const QByteArray partialName = QFile::encodeName(partial);
    const QByteArray tmpDir = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(tmpDir.constData());
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(partialName.constData(), &options);
    if (!workbook) {
        QFile::remove(partial);
        throw ExportError(
            QStringLiteral("No se pudo crear el archivo %1").arg(QDir::toNativeSeparators(path)));
    }

    WriteResult result;
    try {
        XlsxSink sink(workbook, path);
        result = splitIntoSheets(rows, kRowsPerSheet, kColumnsPerSheet, sink);
    } catch (...) {
        lxw_workbook_free(workbook);
        QFile::remove(partial);
        throw;
    }
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR) {
        QFile::remove(partial);
        throw libraryError(path, closed);
    }
    std::error_code error;
    std::filesystem::rename(QFileInfo(partial).filesystemAbsoluteFilePath(),
                            target.filesystemAbsoluteFilePath(), error);
    if (error) {
        QFile::remove(partial);
        throw ExportError(QStringLiteral("No se pudo escribir el archivo %1: %2")
                              .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(error.message())));
    }
    return result;
}

} // namespace exporting
