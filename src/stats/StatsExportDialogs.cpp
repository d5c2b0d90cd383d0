/*
 * Asks the user, through ui::current(), where to save a PDF or Excel export and passes the
 * confirmed files to escribir. Each grid gets its own dialog, batting first, and a cancelled
 * dialog drops only that grid.
 */
#include "stats/StatsExportDialogs.h"

#include "platform/ui/Ui.h"

#include <QDir>
#include <QFileInfo>

namespace stats {

namespace {

// The type the user picked comes back as the name's extension.
Formato formatoDe(const QString& path) {
    // Any suffix other than xlsx, with case ignored, gives Xls. For example, "a.XLSX" gives Xlsx,
    // while "a.xls" or a name with no suffix gives Xls.
    return QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0 ? Formato::Xlsx
                                                                                             : Formato::Xls;
}

} // namespace

QList<Archivo> archivosPdf(const Exportacion& e) {
    QList<Archivo> archivos;
    for (Hoja hoja : {Hoja::Bateo, Hoja::Picheo}) {
        const QString path = ui::current().saveFileName(QStringLiteral("Exportar a PDF"),
                                                        nombrePdf(hoja, e.vista, e.year, e.nombreLiga), {});
        if (!path.isEmpty())
            archivos << Archivo{hoja, path, Formato::Pdf};
    }
    return archivos;
}

QList<Archivo> archivosExcel(const Exportacion&) {
    const QString tipos = QStringLiteral("Libro de Excel 97-2003 (*.xls);;Libro de Excel (*.xlsx)");
    QList<Archivo> archivos;
    for (Hoja hoja : {Hoja::Bateo, Hoja::Picheo}) {
        const QString path =
            ui::current().exportFileName(QStringLiteral("Exportar a Excel"), nombreExcel(hoja), tipos);
        if (path.isEmpty())
            continue;
        // Declining the overwrite skips only this grid; the pitching dialog still appears after
        // batting.
        if (QFileInfo::exists(path) &&
            !ui::current().question(QStringLiteral("Archivo %1 ya existe, desea sobreescribirlo?")
                                        .arg(QDir::toNativeSeparators(path))))
            continue;
        archivos << Archivo{hoja, path, formatoDe(path)};
    }
    return archivos;
}

void exportarPdf(const Exportacion& e) {
    // The PDF export shows no message, whatever was written.
    escribir(e, archivosPdf(e));
}

void exportarExcel(const Exportacion& e) {
    // Only what was written is reported; nothing at all when every dialog was cancelled.
    const QString mensaje = mensajeExcel(escribir(e, archivosExcel(e)));
    if (!mensaje.isEmpty())
        ui::current().message(mensaje);
}

} // namespace stats
