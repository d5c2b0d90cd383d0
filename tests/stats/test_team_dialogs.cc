// The team reports' option dialogs, opened from the statistics page's buttons.
#include "TeamsLeague.h"
#include "platform/report/PreviewDialog.h"
#include "stats/DecideRepEquipos.h"
#include "stats/Estadisticas.h"
#include "support/Modal.h"
#include "support/ScopedUi.h"
#include "support/SharedLeague.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Clicks the page's button and runs script in the option dialog it opens; the dialog is closed after it.
void inDialog(QPushButton* button, const std::function<void(TFrDecideRepEquipos&)>& script) {
    const ModalWait run = whenModal<TFrDecideRepEquipos>([&](TFrDecideRepEquipos* dialog) {
        struct Close {
            TFrDecideRepEquipos& d;
            ~Close() {
                if (d.isVisible())
                    d.reject();
            }
        } close{*dialog};
        script(*dialog);
    });
    button->click();
}

// Clicks a button that previews a report (its pictures are fetched before the preview opens): the pages of
// the preview, which is closed again.
report::Document previewOf(QPushButton* button) {
    report::Document pages;
    const ModalWait read = whenModal<report::PreviewDialog>([&](report::PreviewDialog* preview) {
        pages = preview->document();
        preview->reject();
    });
    button->click();
    return pages;
}

QStringList teamsOf(const report::Document& doc) {
    QStringList teams;
    for (int p = 0; p < int(doc.pages.size()); ++p)
        teams << firstText(doc, p, "PageHeaderBand1", 2);
    return teams;
}

QString range(const TFrDecideRepEquipos& d) {
    return d.Xequipo01 + "-" + d.Xequipo02;
}

} // namespace

TEST(TeamDialogs, TeamChoiceOkAndSalirFromThePagesButtons) {
    ScopedUi scripted;
    scripted.runModals = true;
    league::SeleccionActual seleccion;
    TabEstadisticas page(seleccion);
    page.abrirLiga(shared(teamsLeague().context()));
    page.Grid_SERIESClickCell(1);
    ASSERT_EQ(seleccion.valor().serie, "2022-01");

    // Offense by series: the first team, then Tigres from the grid, then every team.
    inDialog(page.Btn_Ofensiva, [&](TFrDecideRepEquipos& d) {
        EXPECT_EQ(d.windowTitle(), "OPCIONES: Reporte Ofensiva por Equipos");
        EXPECT_FALSE(d.CheckBox1->isChecked());
        QStringList names;
        for (int r = 0; r < d.DBGrid1->model()->rowCount(); ++r)
            names << d.DBGrid1->model()->index(r, 0).data().toString();
        EXPECT_EQ(names, (QStringList{"Aguilas", "Leones", "Tigres"}));
        EXPECT_EQ(range(d), "03-03");
        d.DBGrid1->setCurrentIndex(d.DBGrid1->model()->index(2, 0));
        EXPECT_EQ(range(d), "01-01");
        EXPECT_EQ(teamsOf(previewOf(d.Btn_Reporte)), (QStringList{"Tigres", "Tigres"}));
        EXPECT_TRUE(d.isVisible()) << "Ok. leaves the dialog open";
        d.CheckBox1->click();
        EXPECT_EQ(range(d), "01-99");
        EXPECT_EQ(teamsOf(previewOf(d.Btn_Reporte)).size(), 6);
        d.DBGrid1->setCurrentIndex(d.DBGrid1->model()->index(1, 0));
        EXPECT_EQ(range(d), "01-99") << "moving in the grid keeps every team while the box is checked";
        d.Btn_Salir->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.datos.QryEquipos.isOpen());
    });
    EXPECT_EQ(scripted.texts(ui::ScriptedUi::Entry::Modal),
              (QStringList{"OPCIONES: Reporte Ofensiva por Equipos", "REPORTE", "REPORTE"}));
    EXPECT_TRUE(scripted.messages().isEmpty());

    // By year, a second use: "Todos los Equipos" is still checked; the message precedes the report.
    page.ComboBox_Year_Serie->setCurrentText("Año");
    scripted.clear();
    inDialog(page.Btn_Ofensiva, [&](TFrDecideRepEquipos& d) {
        EXPECT_TRUE(d.CheckBox1->isChecked());
        EXPECT_EQ(range(d), "01-99");
        const report::Document doc = previewOf(d.Btn_Reporte);
        EXPECT_EQ(teamsOf(doc).size(), 6);
        EXPECT_FALSE(texts(*bandsNamed(doc, "PageHeaderBand1", 0).at(0)).contains("Powered By KELMARO"));
    });
    EXPECT_EQ(scripted.messages(), QStringList{"X_Categoria YEAR: 1"});

    // Defense by year: its own dialog, no message.
    scripted.clear();
    inDialog(page.Btn_Defensiva, [&](TFrDecideRepEquipos& d) {
        EXPECT_EQ(d.windowTitle(), "OPCIONES: Reporte DEFENSIVA por Equipos");
        EXPECT_FALSE(d.CheckBox1->isChecked());
        const report::Document doc = previewOf(d.Btn_Reporte);
        EXPECT_EQ(teamsOf(doc), QStringList{"Aguilas"});
        EXPECT_EQ(firstText(doc, 0, "PageHeaderBand1", 1),
                  "Estadisticas DEFENSIVAS por Equipos correspondiente al 2022 Categoria:  Juvenil");
    });
    EXPECT_TRUE(scripted.messages().isEmpty());
    EXPECT_EQ(scripted.texts(ui::ScriptedUi::Entry::Modal),
              (QStringList{"OPCIONES: Reporte DEFENSIVA por Equipos", "Reporte"}));

    // No category: its message and no dialog.
    scripted.clear();
    page.FrDecideRepDEFENSIVA->mostrar(shared(teamsLeague().context()), league::Seleccion{});
    EXPECT_EQ(scripted.messages(), QStringList{"Seleccione una Categoria, por Favor."});
    EXPECT_TRUE(scripted.texts(ui::ScriptedUi::Entry::Modal).isEmpty());
}
