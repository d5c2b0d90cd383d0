#include "platform/db/DbError.h"
#include "platform/ui/LastFolder.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include <gtest/gtest.h>

TEST(Ui, GuardSendsErrorsToTheDefaultHandlerAndGoesOn) {
    ui::ScriptedUi scripted;
    ui::Ui* previous = ui::install(&scripted);
    EXPECT_FALSE(ui::guarded([] { throw db::DbError("Lost connection to server"); }));
    EXPECT_FALSE(ui::guarded([] { throw std::runtime_error("otro"); }));
    EXPECT_TRUE(ui::guarded([] { ui::current().message("hecho"); }));
    EXPECT_EQ(scripted.errors(), (QStringList{"Lost connection to server", "otro"}));
    EXPECT_EQ(scripted.messages(), QStringList{"hecho"});

    scripted.answers.enqueue(true);
    EXPECT_TRUE(ui::current().question("¿Seguro?"));
    EXPECT_FALSE(ui::current().question("¿Seguro?")); // no answer left: "no"
    scripted.fileNames.enqueue("/tmp/x.pdf");
    EXPECT_EQ(ui::current().saveFileName("Guardar", {}, {}), "/tmp/x.pdf");
    EXPECT_EQ(ui::current().saveFileName("Guardar", {}, {}), "");
    ui::install(previous);
}

namespace {
struct Receptor : QObject {
    QStringList nombres;
    int llamadas = 0;
    void nombre(const QString& n) {
        nombres << n;
        if (n == "mal")
            throw std::runtime_error("nombre mal");
    }
    void llamada() { ++llamadas; }
};
} // namespace

// A handler connected guarded takes the signal's arguments or none; its error goes to the default
// handler, the next handlers of the signal still run, and the connection ends with its receiver.
TEST(Ui, GuardedHandlersOfSignals) {
    ui::ScriptedUi scripted;
    ui::Ui* previous = ui::install(&scripted);
    QObject sender; // objectNameChanged: an argument, and Qt's private tag after it
    auto receptor = std::make_unique<Receptor>();
    QStringList vistos;
    ui::connectGuarded(&sender, &QObject::objectNameChanged, receptor.get(), &Receptor::nombre);
    ui::connectGuarded(&sender, &QObject::objectNameChanged, receptor.get(), &Receptor::llamada);
    ui::connectGuarded(&sender, &QObject::objectNameChanged, receptor.get(),
                       [&vistos](const QString& n) { vistos << n; });
    ui::connectGuarded(&sender, &QObject::objectNameChanged, receptor.get(),
                       [] { throw db::DbError("Lost connection to server"); });
    sender.setObjectName("uno");
    sender.setObjectName("mal");
    EXPECT_EQ(receptor->nombres, (QStringList{"uno", "mal"}));
    EXPECT_EQ(receptor->llamadas, 2);
    EXPECT_EQ(vistos, (QStringList{"uno", "mal"}));
    EXPECT_EQ(scripted.errors(),
              (QStringList{"Lost connection to server", "nombre mal", "Lost connection to server"}));
    receptor.reset();
    sender.setObjectName("dos");
    EXPECT_EQ(vistos, (QStringList{"uno", "mal"}));
    EXPECT_EQ(scripted.errors().size(), 3);
    ui::install(previous);
}

// The name an export dialog returns carries the extension of the type the user picked.
TEST(Ui, ExportNamesFollowThePickedType) {
    const QString filter = "Libro de Excel 97-2003 (*.xls);;Libro de Excel (*.xlsx);;Todos (*)";
    const struct {
        const char* path;
        const char* selected;
        const char* expected;
    } cases[] = {
        {"/d/Estadisticas Bateo.XLS", "Libro de Excel (*.xlsx)", "/d/Estadisticas Bateo.xlsx"},
        {"/d/Estadisticas Bateo.XLS", "Libro de Excel 97-2003 (*.xls)", "/d/Estadisticas Bateo.XLS"},
        {"/d/Estadisticas Bateo.XLSX", "Libro de Excel (*.xlsx)", "/d/Estadisticas Bateo.XLSX"},
        {"/d/bateo", "Libro de Excel (*.xlsx)", "/d/bateo.xlsx"},
        {"/d/bateo.2022", "Libro de Excel 97-2003 (*.xls)", "/d/bateo.2022.xls"},
        {"/d/bateo.xlsx", "Todos (*)", "/d/bateo.xlsx"},
        {"/d/bateo.xlsx", "", "/d/bateo.xlsx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::withFilterSuffix(c.path, filter, c.selected), QString(c.expected))
            << c.path << c.selected;
}

// File dialogs start in the folder last used, kept in the user's settings file across runs; a folder
// that is gone since, or a suggestion with its own folder, leaves the suggestion as it is.
TEST(Ui, DialogsStartInTheLastFolderUsed) {
    QTemporaryDir dir;
    const QString settings = dir.filePath("config/kelmaro/dialogos.ini");
    const QString reportes = dir.filePath("reportes");
    ASSERT_TRUE(QDir().mkpath(reportes));
    {
        ui::LastFolder first(settings);
        EXPECT_EQ(first.startAt("Numeritos.PDF"), "Numeritos.PDF"); // nothing used yet
        first.rememberFile(reportes + "/bateo.pdf");
    }
    ui::LastFolder later(settings); // another run
    const struct {
        QString suggested;
        QString start;
    } cases[] = {{"Numeritos BATEO.PDF", reportes + "/Numeritos BATEO.PDF"},
                 {"", reportes},
                 {"/otra/carpeta/x.pdf", "/otra/carpeta/x.pdf"},
                 {"sub/x.pdf", "sub/x.pdf"}};
    for (const auto& c : cases)
        EXPECT_EQ(later.startAt(c.suggested), c.start) << c.suggested.toStdString();
    later.rememberFolder(dir.path());
    EXPECT_EQ(ui::LastFolder(settings).folder(), dir.path());
    ASSERT_TRUE(QDir(reportes).removeRecursively());
    later.rememberFile(reportes + "/y.pdf");
    EXPECT_EQ(later.startAt("y.pdf"), "y.pdf"); // that folder is gone
}
