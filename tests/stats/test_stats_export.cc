// Export of the statistics grids: the names the dialogs offer, the overwrite question, the files read back.
#include "../export/SpreadsheetReaders.h"

#include "platform/export/ExportError.h"
#include "stats/StatsExportDialogs.h"
#include "support/PdfText.h"
#include "support/ScopedUi.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace stats;

namespace {

const QString Exito = QStringLiteral("Registros Exportados con Exito a Excel.");

Exportacion exportacion() {
    Exportacion e;
    e.vista = Vista::Serie;
    e.year = QStringLiteral("2022");
    e.nombreLiga = QStringLiteral("Liga del Norte");
    e.contactLine = QStringLiteral("contacto@example.org");
    e.maker = QStringLiteral("Prueba");
    const QVector<QStringList> bateo{{"Núñez, José", "3", "333", "101"}, {"Uno, Ana", "1", "", "0102"}};
    e.bateo = {{"Jugador", "J", "AVG", "Codigo"}, bateo, bateo};
    // People read innings in thirds; spreadsheets get them as stored.
    e.picheo = {
        {"Jugador", "IP", "EFE"}, {{"Dos, Beto", "9.1", "2.33"}}, {{"Dos, Beto", "9.333333", "2.33"}}};
    return e;
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QVariantList row(std::initializer_list<QVariant> values) {
    return QVariantList(values);
}

} // namespace

TEST(StatsExport, NamesOfferedAsTheViewAndTheYearMakeThem) {
    const struct {
        Hoja hoja;
        Vista vista;
        const char* liga;
        const char* name;
    } cases[] = {
        {Hoja::Bateo, Vista::Serie, "Liga del Norte", "Numeritos BATEO Serie 2022 (Liga del Norte).PDF"},
        {Hoja::Picheo, Vista::Serie, "Liga del Norte", "Numeritos PICHEO Serie 2022 (Liga del Norte).PDF"},
        {Hoja::Bateo, Vista::Ano, "Liga del Norte", "Numeritos BATEO Año 2022 (Liga del Norte).PDF"},
        // A league name never points into another folder.
        {Hoja::Bateo, Vista::Serie, "../Liga A/B", "Numeritos BATEO Serie 2022 (___Liga A_B).PDF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nombrePdf(c.hoja, c.vista, "2022", QString::fromUtf8(c.liga)), QString::fromUtf8(c.name));
    EXPECT_EQ(nombreExcel(Hoja::Bateo), "Estadisticas Bateo.XLS");
    EXPECT_EQ(nombreExcel(Hoja::Picheo), "Estadisticas Picheo.XLS");

    // The PDF export offers both names in turn and writes where the user confirms, without a message.
    ScopedUi scripted;
    QTemporaryDir dir;
    scripted.fileNames << dir.filePath("bateo.PDF") << QString();
    exportarPdf(exportacion());
    EXPECT_EQ(scripted.suggestedNames, (QStringList{"Numeritos BATEO Serie 2022 (Liga del Norte).PDF",
                                                    "Numeritos PICHEO Serie 2022 (Liga del Norte).PDF"}));
    EXPECT_TRUE(contents(dir.filePath("bateo.PDF")).startsWith("%PDF"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"bateo.PDF"});
    EXPECT_TRUE(scripted.messages().isEmpty());
}

// The message says what was written: nothing when both dialogs were cancelled, the one file when the
// second was.
TEST(StatsExport, TheMessageSaysWhatWasWritten) {
    ScopedUi scripted;
    exportarExcel(exportacion());
    EXPECT_EQ(scripted.suggestedNames, (QStringList{"Estadisticas Bateo.XLS", "Estadisticas Picheo.XLS"}));
    EXPECT_TRUE(scripted.texts(ui::ScriptedUi::Entry::Question).isEmpty());
    EXPECT_TRUE(scripted.messages().isEmpty());

    scripted.clear();
    QTemporaryDir dir;
    const QString bateo = dir.filePath("b.xls");
    scripted.fileNames << bateo << QString();
    exportarExcel(exportacion());
    EXPECT_EQ(scripted.messages(),
              QStringList{Exito + "\nSolo se escribio: " + QDir::toNativeSeparators(bateo)});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"b.xls"});
}

// The grids read back as shown: numbers as numbers, codes with a leading zero and accents as text, an
// empty cell empty; an empty grid gives its headings only. .xlsx when the user picks that type.
TEST(StatsExport, SpreadsheetsReadBackAsTheGridsShow) {
    ScopedUi scripted;
    QTemporaryDir dir;
    Exportacion e = exportacion();
    e.picheo.filas.clear();
    e.picheo.valores.clear();
    scripted.fileNames << dir.filePath("Estadisticas Bateo.XLS") << dir.filePath("Estadisticas Picheo.xlsx");
    exportarExcel(e);
    EXPECT_EQ(scripted.messages(), QStringList{Exito});

    const QList<testexport::XlrdSheet> bateo = testexport::readXlrd(dir.filePath("Estadisticas Bateo.XLS"));
    ASSERT_EQ(bateo.size(), 1);
    EXPECT_EQ(bateo[0].rows, (QList<QVariantList>{row({"Jugador", "J", "AVG", "Codigo"}),
                                                  row({"Núñez, José", 3.0, 333.0, 101.0}),
                                                  row({"Uno, Ana", 1.0, QVariant(), "0102"})}));
    EXPECT_TRUE(contents(dir.filePath("Estadisticas Picheo.xlsx")).startsWith("PK")); // a zip: .xlsx
    const auto picheo = testexport::readLibreOffice({dir.filePath("Estadisticas Picheo.xlsx")});
    ASSERT_EQ(picheo.size(), 1);
    ASSERT_EQ(picheo[0].size(), 1);
    EXPECT_EQ(picheo[0][0], (testexport::CsvSheet{{"Jugador", "IP", "EFE"}}));

    // As PDF: the batting grid with its headings and rows; the empty pitching grid one page of headings
    // under the file's header.
    scripted.fileNames << dir.filePath("bateo.pdf") << dir.filePath("vacio.pdf");
    exportarPdf(e);
    const QString bateoPdf = pdfText(dir.filePath("bateo.pdf"));
    EXPECT_TRUE(bateoPdf.contains(QRegularExpression("Jugador\\s+J\\s+AVG\\s+Codigo")))
        << bateoPdf.toStdString();
    EXPECT_TRUE(bateoPdf.contains("Núñez, José")) << bateoPdf.toStdString();
    const QString vacio = pdfText(dir.filePath("vacio.pdf"));
    EXPECT_EQ(vacio.count('\f'), 1) << vacio.toStdString(); // one page
    EXPECT_TRUE(vacio.contains("Numeritos PICHEO Serie 2022 (Liga del Norte).PDF")) << vacio.toStdString();
    EXPECT_TRUE(vacio.contains(QRegularExpression("Jugador\\s+IP\\s+EFE"))) << vacio.toStdString();
    EXPECT_FALSE(vacio.contains("Dos, Beto"));
}

TEST(StatsExport, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        ScopedUi scripted;
        QTemporaryDir dir;
        const QString bateo = dir.filePath("Estadisticas Bateo.XLS");
        {
            QFile old(bateo);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("antes");
        }
        scripted.fileNames << bateo << dir.filePath("picheo.xls");
        scripted.answers << replace;
        exportarExcel(exportacion());
        EXPECT_EQ(
            scripted.texts(ui::ScriptedUi::Entry::Question),
            QStringList{"Archivo " + QDir::toNativeSeparators(bateo) + " ya existe, desea sobreescribirlo?"});
        EXPECT_EQ(contents(bateo) == "antes", !replace);
        if (replace) {
            EXPECT_EQ(testexport::readXlrd(bateo)[0].rows.size(), 3);
        }
        // New: no question. The innings as stored, not as the grid shows them.
        EXPECT_EQ(testexport::readXlrd(dir.filePath("picheo.xls"))[0].rows,
                  (QList<QVariantList>{row({"Jugador", "IP", "EFE"}), row({"Dos, Beto", 9.333333, 2.33})}));
        EXPECT_EQ(scripted.messages(),
                  QStringList{replace ? Exito
                                      : Exito + "\nSolo se escribio: " +
                                            QDir::toNativeSeparators(dir.filePath("picheo.xls"))});
    }
}

// A file that cannot be written ends the export with the error; the file written before it stays.
TEST(StatsExport, AWriteErrorStopsWithItsTextAndKeepsTheFirstFile) {
    ScopedUi scripted;
    QTemporaryDir dir;
    scripted.fileNames << dir.filePath("bateo.xls") << dir.filePath("no/existe/picheo.xls");
    EXPECT_FALSE(ui::guarded([] { exportarExcel(exportacion()); }));
    EXPECT_EQ(scripted.errors().size(), 1);
    EXPECT_TRUE(scripted.messages().isEmpty());
    EXPECT_EQ(testexport::readXlrd(dir.filePath("bateo.xls"))[0].rows.size(), 3);

    scripted.clear();
    scripted.fileNames << dir.filePath("no/existe/bateo.pdf");
    EXPECT_THROW(exportarPdf(exportacion()), exporting::ExportError);
}
