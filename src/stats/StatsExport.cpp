#include "stats/StatsExport.h"

#include "backup/Backup.h"
#include "platform/db/QueryModel.h"
#include "platform/export/ExportError.h"
#include "platform/export/GridPdf.h"
#include "platform/export/RowSource.h"
#include "platform/export/Spreadsheet.h"
#include "platform/ui/Ui.h"
#include "stats/StatsData.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardItemModel>
#include <memory>
#include <numeric>

namespace stats {

namespace {
using exporting::SpreadsheetFormat;

const TablaGrid& tabla(const Exportacion& e, Hoja hoja) {
    return hoja == Hoja::Bateo ? e.bateo : e.picheo;
}

// The writers read a grid model; this one holds the texts the page's grid showed, or its stored values.
std::unique_ptr<QStandardItemModel> modelo(const TablaGrid& t, const QVector<QStringList>& filas) {
    auto model = std::make_unique<QStandardItemModel>(int(filas.size()), int(t.titulos.size()));
    model->setHorizontalHeaderLabels(t.titulos);
    for (int r = 0; r < filas.size(); ++r)
        for (int c = 0; c < filas[r].size() && c < t.titulos.size(); ++c)
            model->setItem(r, c, new QStandardItem(filas[r][c]));
    return model;
}

// Columns 0 to n - 1.
QList<int> todas(qsizetype n) {
    QList<int> columns(n);
    std::iota(columns.begin(), columns.end(), 0);
    return columns;
}

void escribirPdf(const Exportacion& e, Hoja hoja, const QString& path) {
    const TablaGrid& t = tabla(e, hoja);
    exporting::writeGridPdf(*modelo(t, t.filas), todas(t.titulos.size()),
                            {nombrePdf(hoja, e.vista, e.year, e.nombreLiga), e.contactLine, e.maker}, path);
}

void escribirHoja(const Exportacion& e, Hoja hoja, SpreadsheetFormat format, const QString& path) {
    const TablaGrid& t = tabla(e, hoja);
    const std::unique_ptr<QStandardItemModel> model = modelo(t, t.valores);
    exporting::RowSource rows = exporting::modelRows(*model, todas(t.titulos.size()));
    exporting::writeSpreadsheet(format, path, rows);
}

// The type the user picked comes back as the name's extension.
SpreadsheetFormat formatoDe(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0
               ? SpreadsheetFormat::Xlsx
               : SpreadsheetFormat::Xls;
}
} // namespace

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

Exportacion exportacionDe(const login::LeagueContext& league, const league::Seleccion& s) {
    StatsData data;
    data.calcular(league, s);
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

void exportarPdf(const Exportacion& e) {
    for (Hoja hoja : {Hoja::Bateo, Hoja::Picheo}) {
        const QString path = ui::current().saveFileName(QStringLiteral("Exportar a PDF"),
                                                        nombrePdf(hoja, e.vista, e.year, e.nombreLiga), {});
        if (!path.isEmpty())
            escribirPdf(e, hoja, path);
    }
}

namespace {
// The usual words when every sheet was written; which ones when only some were; nothing for none.
QString mensajeExcel(const QStringList& escritos, int hojas) {
    if (escritos.isEmpty())
        return {};
    const QString hecho = QStringLiteral("Registros Exportados con Exito a Excel.");
    if (escritos.size() == hojas)
        return hecho;
    QStringList nativos;
    for (const QString& path : escritos)
        nativos << QDir::toNativeSeparators(path);
    return hecho + QStringLiteral("\nSolo se escribio: ") + nativos.join(QStringLiteral(", "));
}
} // namespace

void exportarExcel(const Exportacion& e) {
    const QString tipos = QStringLiteral("Libro de Excel 97-2003 (*.xls);;Libro de Excel (*.xlsx)");
    const Hoja hojas[] = {Hoja::Bateo, Hoja::Picheo};
    QStringList escritos;
    for (Hoja hoja : hojas) {
        const QString path =
            ui::current().exportFileName(QStringLiteral("Exportar a Excel"), nombreExcel(hoja), tipos);
        if (path.isEmpty())
            continue;
        if (QFileInfo::exists(path) &&
            !ui::current().question(QStringLiteral("Archivo %1 ya existe, desea sobreescribirlo?")
                                        .arg(QDir::toNativeSeparators(path))))
            continue;
        escribirHoja(e, hoja, formatoDe(path), path);
        escritos << path;
    }
    // Only what was written is reported; nothing at all when every dialog was cancelled.
    const QString mensaje = mensajeExcel(escritos, int(std::size(hojas)));
    if (!mensaje.isEmpty())
        ui::current().message(mensaje);
}

QStringList escribirEnCarpeta(const Exportacion& e, Formato formato, const QString& folder) {
    if (!QDir().mkpath(folder))
        throw exporting::ExportError(
            QStringLiteral("No se pudo crear la carpeta %1").arg(QDir::toNativeSeparators(folder)));
    QStringList paths;
    for (Hoja hoja : {Hoja::Bateo, Hoja::Picheo}) {
        if (formato == Formato::Pdf) {
            paths << QDir(folder).filePath(nombrePdf(hoja, e.vista, e.year, e.nombreLiga));
            escribirPdf(e, hoja, paths.last());
            continue;
        }
        const SpreadsheetFormat format =
            formato == Formato::Xlsx ? SpreadsheetFormat::Xlsx : SpreadsheetFormat::Xls;
        QString name = nombreExcel(hoja);
        if (format == SpreadsheetFormat::Xlsx)
            name = QFileInfo(name).completeBaseName() + exporting::fileExtension(format);
        paths << QDir(folder).filePath(name);
        escribirHoja(e, hoja, format, paths.last());
    }
    return paths;
}

} // namespace stats
