/*
 * Turns the statistics grids into files. tablaDe copies a model's headings and cells, and
 * exportacionDe computes both grids on a fresh StatsData without touching the page. escribir walks
 * a list of Archivo, reporting each step to the current job, and writes a PDF from the display
 * texts or a spreadsheet from the stored values. escribirEnCarpeta builds the two names under one
 * folder and hands them to escribir, while mensajeExcel words the result of the Excel export.
 */
#include "stats/StatsExport.h"

#include "backup/Backup.h"
#include "platform/db/QueryModel.h"
#include "platform/export/ExportError.h"
#include "platform/export/GridPdf.h"
#include "platform/export/GridValues.h"
#include "platform/export/RowSource.h"
#include "platform/export/Spreadsheet.h"
#include "platform/jobs/Progress.h"
#include "stats/StatsData.h"

#include <QDir>
#include <QFileInfo>
#include <numeric>

namespace stats {

namespace {
using exporting::SpreadsheetFormat;

const TablaGrid& tabla(const Exportacion& e, Hoja hoja) {
    return hoja == Hoja::Bateo ? e.bateo : e.picheo;
}

// Columns 0 to n - 1.
QList<int> todas(qsizetype n) {
    // For example, n = 3 gives {0, 1, 2}, and n = 0 gives an empty list.
    QList<int> columns(n);
    std::iota(columns.begin(), columns.end(), 0);
    return columns;
}

// A PDF prints filas, the display texts, and is titled with the same name nombrePdf gives the
// file, followed by the footer's contact line and creator.
void escribirPdf(const Exportacion& e, Hoja hoja, const QString& path) {
    const TablaGrid& t = tabla(e, hoja);
    exporting::writeGridPdf(exporting::GridValuesModel(t.titulos, t.filas), todas(t.titulos.size()),
                            {nombrePdf(hoja, e.vista, e.year, e.nombreLiga), e.contactLine, e.maker}, path);
}

// A spreadsheet gets valores, the EditRole texts, so cells hold the stored values rather than the
// display form.
void escribirHoja(const Exportacion& e, Hoja hoja, SpreadsheetFormat format, const QString& path) {
    const TablaGrid& t = tabla(e, hoja);
    const exporting::GridValuesModel model(t.titulos, t.valores);
    exporting::RowSource rows = exporting::modelRows(model, todas(t.titulos.size()));
    exporting::writeSpreadsheet(format, path, rows);
}

void escribirArchivo(const Exportacion& e, const Archivo& a) {
    // Cancellation is checked before each file is started.
    jobs::current().checkCancelled();
    if (a.formato == Formato::Pdf)
        escribirPdf(e, a.hoja, a.path);
    else
        escribirHoja(e, a.hoja, a.formato == Formato::Xlsx ? SpreadsheetFormat::Xlsx : SpreadsheetFormat::Xls,
                     a.path);
}
} // namespace

// Each cell is read twice at the same position, once into filas as DisplayRole and once into
// valores as EditRole. A model with no rows yields headings only.
TablaGrid tablaDe(const QAbstractItemModel& model, const QList<int>& columnas) {
    TablaGrid t;
    for (int c : columnas)
        t.titulos << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList fila, valores;
        for (int c : columnas) {
            fila << model.index(r, c).data(Qt::DisplayRole).toString();
            valores << model.index(r, c).data(Qt::EditRole).toString();
        }
        t.filas << fila;
        t.valores << valores;
    }
    return t;
}

Exportacion exportacionVacia(const login::LeagueContext& league, const league::Seleccion& s) {
    Exportacion e;
    e.vista = s.vista;
    e.year = s.year;
    e.nombreLiga = league.nombreLiga;
    e.contactLine = league.settings.contactLine;
    e.maker = league.settings.maker;
    return e;
}

// A local StatsData is used, so the page's own queries keep their state. calcular's default binds
// s.categoria.
Exportacion exportacionDe(const login::LeagueContext& league, const league::Seleccion& s) {
    StatsData data;
    data.calcular(league, s);
    // The model lives only inside the lambda; the texts are copied out through tablaDe before the
    // query and model go away.
    const auto grid = [](db::Query& query, const QVector<db::GridColumn>& columns) {
        const db::QueryModel model(query, columns);
        return tablaDe(model, todas(columns.size()));
    };
    Exportacion e = exportacionVacia(league, s);
    e.bateo = grid(data.bateo(s.vista), columnasBateo());
    e.picheo = grid(data.picheo(s.vista), columnasPicheo(league.settings.innings));
    return e;
}

QString nombrePdf(Hoja hoja, Vista vista, const QString& year, const QString& nombreLiga) {
    return QStringLiteral("Numeritos %1 %2 %3 (%4).PDF")
        .arg(hoja == Hoja::Bateo ? QStringLiteral("BATEO") : QStringLiteral("PICHEO"),
             vista == Vista::Ano ? QStringLiteral("Año") : QStringLiteral("Serie"), year,
             reports::safeFileName(nombreLiga));
}

QString nombreExcel(Hoja hoja) {
    return hoja == Hoja::Bateo ? QStringLiteral("Estadisticas Bateo.XLS")
                               : QStringLiteral("Estadisticas Picheo.XLS");
}

QStringList escribir(const Exportacion& e, const QList<Archivo>& archivos) {
    // The step label counts from the files already written: the second of two reads "(2 de 2)".
    QStringList escritos;
    for (const Archivo& a : archivos) {
        jobs::current().step(QStringLiteral("Exportando %1 (%2 de %3)")
                                 .arg(QFileInfo(a.path).fileName())
                                 .arg(escritos.size() + 1)
                                 .arg(archivos.size()));
        escribirArchivo(e, a);
        // A path is added only after its file returns from escribirArchivo, so when a later file
        // throws, the list held so far covers only finished files.
        escritos << a.path;
    }
    return escritos;
}

// The usual words when every sheet was written; which ones when only some were; nothing for none.
QString mensajeExcel(const QStringList& escritos) {
    if (escritos.isEmpty())
        return {};
    const QString hecho = QStringLiteral("Registros Exportados con Exito a Excel.");
    // A count of 2 means both sheets. Any other non-empty count, such as a single file, appends
    // the paths with native separators.
    if (escritos.size() == 2)
        return hecho;
    QStringList nativos;
    for (const QString& path : escritos)
        nativos << QDir::toNativeSeparators(path);
    return hecho + QStringLiteral("\nSolo se escribio: ") + nativos.join(QStringLiteral(", "));
}

QStringList escribirEnCarpeta(const Exportacion& e, Formato formato, const QString& folder) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw exporting::ExportError(
            QStringLiteral("No se pudo crear la carpeta %1").arg(QDir::toNativeSeparators(folder)));
    QList<Archivo> archivos;
    for (Hoja hoja : {Hoja::Bateo, Hoja::Picheo}) {
        // Xls keeps the spreadsheet name as it is. For Xlsx, "Estadisticas Bateo.XLS" keeps its
        // base name "Estadisticas Bateo" and takes the Xlsx extension instead.
        QString name = nombreExcel(hoja);
        if (formato == Formato::Pdf)
            name = nombrePdf(hoja, e.vista, e.year, e.nombreLiga);
        else if (formato == Formato::Xlsx)
            name = QFileInfo(name).completeBaseName() + exporting::fileExtension(SpreadsheetFormat::Xlsx);
        archivos << Archivo{hoja, QDir(folder).filePath(name), formato};
    }
    return escribir(e, archivos);
}

} // namespace stats
