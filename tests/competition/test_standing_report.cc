/*
 * Tests the standing report on a small league. A web folder serves one club's logo, and the
 * results give Aguilas the best percentage while Bravos have more points. The run is checked for
 * the leader's points, the closed query, the page's heading and legend texts, each row's cells
 * read by horizontal position with their colours, and the logos. A division with no results must
 * give no pages. The helpers find the nth band of a given name on a page, and the text whose box
 * spans a given x.
 */
#include "competition/RepStanding.h"
#include "platform/report/TextDump.h"
#include "support/LeagueFixture.h"
#include "support/WebFolder.h"

#include <gtest/gtest.h>

using report::ImageItem;
using report::TextItem;

namespace {
// Points image fetches at the test folder and bounds each fetch at 3000 ms, so the club without a
// logo costs at most that wait.
config::Settings webSettings(const WebFolder& web) {
    config::Settings s;
    s.webBaseUrl = web.url();
    s.imageTimeoutMs = 3000;
    s.contactLine = QStringLiteral("Tel. 809-555-0100");
    return s;
}

// nth is counted down on each band with that name, and the band where it reaches zero is returned,
// so nth = 2 gives the third DetailBand1; null when fewer exist.
const report::PlacedBand* findBand(const report::Page& page, const QString& name, int nth = 0) {
    for (const auto& band : page.bands)
        if (band.name == name && nth-- == 0)
            return &band;
    return nullptr;
}

// The first text whose box holds x, left edge included and right edge excluded; null when x falls
// between texts.
const TextItem* textItemAt(const report::PlacedBand& band, double x) {
    for (const auto& item : band.items)
        if (const auto* t = std::get_if<TextItem>(&item); t && t->box.left() <= x && x < t->box.right())
            return t;
    return nullptr;
}
} // namespace

TEST(StandingReport, DifferenceToTheFirstLogosHeaderAndLegend) {
    WebFolder web("standing-report");
    web.write("imagenes/liga/01.jpg", encodedImage(QSize(37, 23), "JPEG")); // team 02 has no logo
    LeagueFixture f("standrep", webSettings(web));
    // Aguilas 3-0 (1000, 9 points) lead by percentage; Bravos 4-1 (800, 12 points) come second.
    f.exec(R"(
INSERT INTO Divisiones VALUES (1,'Division Norte',1,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,Cod_Categoria,Cod_Division) VALUES
 ('01','01','Aguilas',1,1),('02','01','Bravos',1,1),('03','01','Cardenales',1,1);
INSERT INTO Resultados (NumJuego,CodigoTorneo,CodigoVis,CodigoHom,CarVis,CarHom,CodigoGanador,CodigoPerdedor,FortFiet,ValeStanding) VALUES
 (1,'2022-01','03','01',1,5,'01','03','N','S'), (2,'2022-01','03','01',1,5,'01','03','N','S'),
 (3,'2022-01','03','01',1,5,'01','03','N','S'), (4,'2022-01','03','02',1,5,'02','03','N','S'),
 (5,'2022-01','03','02',1,5,'02','03','N','S'), (6,'2022-01','03','02',1,5,'02','03','N','S'),
 (7,'2022-01','03','02',1,5,'02','03','N','S'), (8,'2022-01','02','03',1,5,'03','02','N','S');
)");
    TFRepSTANDING form(f.context(),
                       {"2022-01", 1, 1, tituloSerieCategoria("Serie Regular 2022", "Juvenil A")});
    const report::Document doc = form.run();

    // The leader is the first by percentage, Aguilas with 3 wins at 3 points each, not Bravos with
    // 12.
    EXPECT_EQ(form.Xptos_1ro, 9);
    EXPECT_FALSE(form.QryStanding.isOpen());
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page& page = doc.pages[0];
    const QString text = report::documentText(doc);
    for (const char* expected :
         {"Liga de Prueba", "S T A N D I N G", "Serie Regular 2022(CATEGORIA:  Juvenil A)", "Division Norte",
          "E Q U I P O S", "PTOS.", "DIF.", "PORC.", "Pag.No.", "Detalle de Puntos", "GANADOS (G) = 3",
          "EMPATE (E) = 1", "PERDIDOS (P) = 0"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();

    // Name, G, P, E, PTOS., DIF., PORC. by column.
    const QVector<QStringList> expected{{"Aguilas", "3", "0", "0", "9", "0", "1000"},
                                        {"Bravos", "4", "1", "0", "12", "-3", "800"},
                                        {"Cardenales", "1", "7", "0", "3", "6", "125"}};
    // Offsets from the row's left edge, one inside each column, so each value is tied to its
    // column rather than to item order.
    const double columns[] = {130, 890, 1040, 1190, 1340, 1520, 1700};
    // DIF. is the leader's points minus the row's: 9 − 12 = −3 for Bravos and 9 − 3 = 6 for
    // Cardenales.
    for (int r = 0; r < expected.size(); ++r) {
        const report::PlacedBand* row = findBand(page, "DetailBand1", r);
        ASSERT_NE(row, nullptr) << r;
        QStringList got;
        for (int c = 0; c < 7; ++c) {
            const TextItem* t = textItemAt(*row, row->box.left() + columns[c]);
            ASSERT_NE(t, nullptr) << r << " " << c;
            got << t->text;
            // Only P (cell 2) and DIF. (cell 5) are red.
            EXPECT_EQ(t->color, c == 2 || c == 5 ? QColor(Qt::red) : QColor(Qt::black)) << r << " " << c;
        }
        EXPECT_EQ(got, expected[r]);
    }
    // The first team's logo is its own picture; the others' fetch fell back (silhouette or none).
    const auto logoOf = [&](int r) {
        for (const auto& item : findBand(page, "DetailBand1", r)->items)
            if (const auto* i = std::get_if<ImageItem>(&item))
                return i->image.size();
        return QSize();
    };
    EXPECT_EQ(logoOf(0), QSize(37, 23));
    EXPECT_NE(logoOf(1), QSize(37, 23));
}

// Without a counted game the document has no pages at all, not an empty one.
TEST(StandingReport, NoCountedGameGivesNoPages) {
    LeagueFixture f("standempty");
    f.exec("INSERT INTO Divisiones VALUES (1,'Norte',1,'01');");
    EXPECT_TRUE(TFRepSTANDING::run(f.context(), {"2022-01", 1, 1, {}}).pages.empty());
}
