// The two logo uploads of the teams page, end to end: dialogs, checks, the private FTP server, the web
// server that serves what was uploaded.
#include "FtpFixture.h"
#include "platform/net/HttpGet.h"
#include "publishing/Publishing.h"
#include "reports/WebImages.h"
#include "support/CentralFixture.h"
#include "support/ScriptedUi.h"
#include "support/Services.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using reports::UploadOutcome;

namespace {

// Records what Barra is told, and on which thread.
struct RecordingBar : reports::UploadProgress {
    // One entry per setVisible call, in order.
    QList<bool> shown;
    int maximum = -1;
    QList<int> values;
    bool offThread = false;
    void setVisible(bool v) override {
        note();
        shown << v;
    }
    void setMaximum(int m) override {
        note();
        maximum = m;
    }
    void setValue(int v) override {
        note();
        values << v;
    }
    // Each setter calls this first, so a single call from another thread sets the flag.
    void note() { offThread |= QThread::currentThread() != QCoreApplication::instance()->thread(); }
    // True only for at least two visibility calls, the first showing and the last hiding.
    bool hiddenAfterShowing() const { return shown.size() >= 2 && shown.first() && !shown.last(); }
};

// A ScriptedUi that also keeps the filters of the open dialogs.
struct DialogUi : ui::ScriptedUi {
    QStringList filters;
    // Keeps the filter of each dialog, then answers as the scripted UI would.
    QString openFileName(const QString& caption, const QString& directory, const QString& filter) override {
        filters << filter;
        return ScriptedUi::openFileName(caption, directory, filter);
    }
};

class Publishing : public ::testing::Test {
protected:
    // install returns the UI it replaces; TearDown puts it back so the scripted UI does not
    // outlive the test.
    void SetUp() override { previous_ = ui::install(&ui); }
    void TearDown() override { ui::install(previous_); }

    DialogUi ui;
    RecordingBar bar;
    LocalFiles local;

private:
    ui::Ui* previous_ = nullptr;
};

// The league logo of a league code no other test program uses, so that none fetches it meanwhile: gone
// before the test and after it.
class LeagueLogoKept {
public:
    // Removed on construction and destruction, so a stale PT.png can neither satisfy nor spoil a
    // check.
    LeagueLogoKept() : path_(testsupport::services().ftpHome + "/httpdocs/imagenes/LOGOS_LIGAS/PT.png") {
        QFile::remove(path_);
    }
    ~LeagueLogoKept() { QFile::remove(path_); }
    const QString& path() const { return path_; }

private:
    QString path_;
};

QByteArray served(const QString& location) {
    // A failed GET records a non-fatal failure and still returns the body, so the equality check
    // that follows fails too.
    const net::HttpResult r = net::httpGet(QUrl(location), 10s);
    EXPECT_TRUE(r.ok()) << location.toStdString() << ": " << r.error.toStdString();
    return r.body;
}

} // namespace

class PublishingModes : public Publishing, public ::testing::WithParamInterface<bool> {};

TEST_P(PublishingModes, TeamLogoLandsInTheImageFolderAndIsServedWhereTheReportsFetchIt) {
    const config::Settings settings = publishingSettings(GetParam());
    RemoteFolder folder("pub-team");
    const QByteArray logo = pictureOfSize("JPEG", 30000);
    const QString file = local.write("escudo.jpg", logo);

    EXPECT_EQ(reports::SubirArchivoEQUIPO(settings, folder.imagenesWEB(), "07", file, bar),
              UploadOutcome::Uploaded);
    EXPECT_EQ(ui.messages(), QStringList{"Logo subido con Exito.!!!"});
    EXPECT_TRUE(ui.errors().isEmpty());
    EXPECT_EQ(folder.files(), QStringList{"07.jpg"});
    EXPECT_EQ(folder.read("07.jpg"), logo);

    const reports::WebImages images(settings, folder.imagenesWEB(), "01");
    // The team logo and its header variant must both serve the uploaded bytes.
    EXPECT_EQ(served(images.teamLogo("07")), logo);
    EXPECT_EQ(served(images.teamLogoHeader("07")), logo);
    EXPECT_FALSE(images.FetchWebImage(images.teamLogo("07"), net::ImageKind::Jpeg).isNull());

    EXPECT_TRUE(bar.hiddenAfterShowing());
    // The maximum is the size in whole KiB, 30000 / 1024 = 29.
    EXPECT_EQ(bar.maximum, 29); // 30000 / 1024
    ASSERT_FALSE(bar.values.isEmpty());
    EXPECT_EQ(bar.values.last(), 29);
    EXPECT_FALSE(bar.offThread);
}

INSTANTIATE_TEST_SUITE_P(ActiveAndPassive, PublishingModes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "passive" : "active"; });

TEST_F(Publishing, LeagueLogoLandsAmongTheLeagueLogosAndTheMessageNamesIt) {
    const LeagueLogoKept kept;
    const config::Settings settings = publishingSettings();
    const QByteArray logo = pictureOfSize("PNG", 5000);

    EXPECT_EQ(reports::SubirArchivoLIGA(settings, "PT", local.write("liga.png", logo), bar),
              UploadOutcome::Uploaded);
    EXPECT_EQ(ui.messages(), QStringList{"Logo de LA LIGA (PT.png) subido con Exito.!!!"});
    EXPECT_TRUE(ui.errors().isEmpty());
    EXPECT_EQ(readFile(kept.path()), logo);
    // Even with an unrelated image folder, the league logo location is expected to serve what was
    // uploaded for PT.
    EXPECT_EQ(served(reports::WebImages(settings, "/imagenes/x/", "PT").leagueLogo()), logo);
    EXPECT_TRUE(bar.hiddenAfterShowing());
}

TEST_F(Publishing, SizeLimitsInWholeKibibytes) {
    const LeagueLogoKept kept;
    const config::Settings settings = publishingSettings();
    RemoteFolder folder("pub-sizes");
    struct Case {
        bool league;
        qint64 size;
        bool accepted;
    };
    // League limit 75 KiB: 76800 / 1024 = 75 and 77823 / 1024 = 75 pass, while 77824 / 1024 = 76
    // is refused. The team limit is 50 KiB, computed the same way.
    const std::vector<Case> cases{{true, 76800, true},  {true, 77823, true},  {true, 77824, false},
                                  {false, 51200, true}, {false, 52223, true}, {false, 52224, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.league ? "league " : "team ") + std::to_string(c.size));
        // The UI, bar and both target files are reset for each case, so checks see only that case.
        ui.clear();
        bar = {};
        QFile::remove(kept.path());
        QFile::remove(folder.diskPath("07.jpg"));
        const QByteArray bytes = pictureOfSize(c.league ? "PNG" : "JPEG", c.size);
        const QString file = local.write(c.league ? "liga.png" : "equipo.jpg", bytes);
        const UploadOutcome outcome =
            c.league ? reports::SubirArchivoLIGA(settings, "PT", file, bar)
                     : reports::SubirArchivoEQUIPO(settings, folder.imagenesWEB(), "07", file, bar);
        const QString landed = c.league ? kept.path() : folder.diskPath("07.jpg");
        if (c.accepted) {
            EXPECT_EQ(outcome, UploadOutcome::Uploaded);
            EXPECT_EQ(readFile(landed), bytes);
        } else {
            EXPECT_EQ(outcome, UploadOutcome::Refused);
            EXPECT_EQ(ui.messages(), QStringList{c.league ? "La Foto no debe ser mayor de 75KB"
                                                          : "La Foto no debe ser mayor de 50KB"});
            EXPECT_FALSE(QFile::exists(landed));
        }
        EXPECT_TRUE(ui.errors().isEmpty());
        // The bar is set to the size in KiB even for refused files, so it is set up before the
        // size check.
        EXPECT_EQ(bar.maximum, int(c.size / 1024));
        EXPECT_TRUE(bar.hiddenAfterShowing());
    }
}

TEST_F(Publishing, APictureOfTheWrongKindIsRefusedBeforeConnecting) {
    const LeagueLogoKept kept;
    config::Settings settings = publishingSettings();
    // If any connection were tried, the result would be a network error rather than Refused, and
    // errors would not stay empty.
    settings.ftpServer = closedServer(); // nothing may be tried on the network
    RemoteFolder folder("pub-kind");
    struct Case {
        bool league;
        QByteArray bytes;
        const char* message;
    };
    const std::vector<Case> cases{
        {true, pictureOfSize("JPEG", 3000), "El archivo elegido no es una imagen PNG"},
        {true, "GIF89a not a png", "El archivo elegido no es una imagen PNG"},
        {false, pictureOfSize("PNG", 3000), "El archivo elegido no es una imagen JPEG"},
        {false, QByteArray(), "El archivo elegido no es una imagen JPEG"},
    };
    for (const Case& c : cases) {
        ui.clear();
        bar = {};
        // The same extensionless name "f" is used for every case, so the kind must be judged from
        // the content.
        const QString file = local.write("f", c.bytes);
        const UploadOutcome outcome =
            c.league ? reports::SubirArchivoLIGA(settings, "PT", file, bar)
                     : reports::SubirArchivoEQUIPO(settings, folder.imagenesWEB(), "07", file, bar);
        EXPECT_EQ(outcome, UploadOutcome::Refused);
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.messages().first().startsWith(c.message)) << ui.messages().first().toStdString();
        EXPECT_TRUE(ui.errors().isEmpty());
        EXPECT_TRUE(bar.hiddenAfterShowing());
    }
    EXPECT_FALSE(QFile::exists(kept.path()));
    EXPECT_TRUE(folder.files().isEmpty());
}

TEST_F(Publishing, FailuresShowTheirMessageAndNoSuccess) {
    RemoteFolder folder("pub-fail");
    folder.write("07.jpg", "old logo");
    const QString file = local.write("e.jpg", pictureOfSize("JPEG", 2000));
    struct Case {
        const char* name;
        std::function<void(config::Settings&, QString& imagenesWEB)> change;
        QString firstLine;
    };
    const std::vector<Case> cases{
        {"wrong password", [](auto& s, auto&) { s.ftpPassword = "otra"; },
         "El servidor 127.0.0.1 no ha aceptado el usuario o la contraseña de publicación."},
        {"stopped server", [](auto& s, auto&) { s.ftpServer = closedServer(); },
         "No se ha podido conectar con el servidor 127.0.0.1"},
        {"missing remote folder", [](auto&, auto& f) { f = "/imagenes/no-existe/"; },
         "La carpeta /httpdocs/imagenes/no-existe/ no existe en el servidor 127.0.0.1 o no se puede entrar "
         "en "
         "ella."},
        {"image folder climbing out", [](auto&, auto& f) { f = "/imagenes/../../"; },
         "Carpeta no válida en el servidor: /httpdocs/imagenes/../../"},
        {"missing local file", [&](auto&, auto&) { QFile::remove(file); },
         "No se puede abrir el archivo " + file + "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        bar = {};
        config::Settings settings = publishingSettings();
        QString imagenesWEB = folder.imagenesWEB();
        // Each case starts from working settings and folder and spoils one of them.
        c.change(settings, imagenesWEB);
        // Failures must go to errors exactly once, show no success message and leave the old logo
        // untouched.
        EXPECT_EQ(reports::SubirArchivoEQUIPO(settings, imagenesWEB, "07", file, bar), UploadOutcome::Failed);
        ASSERT_EQ(ui.errors().size(), 1);
        EXPECT_EQ(ui.errors().first().section('\n', 0, 0), c.firstLine);
        EXPECT_TRUE(ui.messages().isEmpty());
        EXPECT_TRUE(bar.hiddenAfterShowing());
        EXPECT_EQ(folder.read("07.jpg"), "old logo");
        EXPECT_EQ(folder.files(), QStringList{"07.jpg"});
    }
}

TEST_F(Publishing, TheButtonsAskForTheFileFirst) {
    const LeagueLogoKept kept;
    const config::Settings settings = publishingSettings();
    RemoteFolder folder("pub-buttons");

    // League logo, cancelled: the warning, the dialog with the PNG mask, the cancellation; nothing else.
    EXPECT_EQ(reports::subeLogoLiga(settings, "PT", bar), UploadOutcome::Cancelled);
    // With no file name queued, the scripted dialog comes back cancelled.
    EXPECT_EQ(ui.messages(),
              (QStringList{"Antencion: Este archivo debe ser tipo: .PNG", "Operacion cancelada."}));
    EXPECT_EQ(ui.texts(ui::ScriptedUi::Entry::OpenFile).size(), 1);
    // The first entry logged must be the warning, before the dialog.
    EXPECT_EQ(ui.log.first().kind, ui::ScriptedUi::Entry::Message); // the warning comes before the dialog
    EXPECT_EQ(ui.filters, QStringList{"PNG (*.png)"});
    // The bar is never shown for a cancelled choice.
    EXPECT_TRUE(bar.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(kept.path()));

    // League logo, chosen.
    ui.clear();
    ui.filters.clear();
    const QByteArray png = pictureOfSize("PNG", 4000);
    // Queues the answer for the next open-file dialog.
    ui.fileNames << local.write("liga.png", png);
    EXPECT_EQ(reports::subeLogoLiga(settings, "PT", bar), UploadOutcome::Uploaded);
    EXPECT_EQ(ui.messages(), (QStringList{"Antencion: Este archivo debe ser tipo: .PNG",
                                          "Logo de LA LIGA (PT.png) subido con Exito.!!!"}));
    EXPECT_EQ(readFile(kept.path()), png);

    // Team logo, cancelled, then chosen.
    ui.clear();
    ui.filters.clear();
    EXPECT_EQ(reports::subeLogoEquipo(settings, folder.imagenesWEB(), "07", bar), UploadOutcome::Cancelled);
    EXPECT_EQ(ui.messages(), QStringList{"Operacion cancelada."});
    EXPECT_TRUE(folder.files().isEmpty());
    const QByteArray jpeg = pictureOfSize("JPEG", 4000);
    ui.fileNames << local.write("equipo.jpg", jpeg);
    EXPECT_EQ(reports::subeLogoEquipo(settings, folder.imagenesWEB(), "07", bar), UploadOutcome::Uploaded);
    // Filters are not cleared between the two team calls, so both dialogs' filters appear.
    EXPECT_EQ(ui.filters, (QStringList{"JPG (*.jpg)", "JPG (*.jpg)"}));
    EXPECT_EQ(ui.messages(), (QStringList{"Operacion cancelada.", "Logo subido con Exito.!!!"}));
    EXPECT_EQ(folder.read("07.jpg"), jpeg);

    // No team chosen (an empty grid): said before any dialog.
    ui.clear();
    // An empty team code is refused before any dialog opens.
    EXPECT_EQ(reports::subeLogoEquipo(settings, folder.imagenesWEB(), "", bar), UploadOutcome::Refused);
    EXPECT_EQ(ui.messages(), QStringList{"Seleccione primero un equipo."});
    EXPECT_TRUE(ui.texts(ui::ScriptedUi::Entry::OpenFile).isEmpty());
}
