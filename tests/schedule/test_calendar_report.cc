/*
 * Tests the calendar report form, TFRepCalendario. They run it either directly or through the
 * report table, then read the resulting document band by band, using the band names. A single
 * league is built once and shared by every test. It holds three JPEG images of distinct sizes in a
 * web folder, plus the calendar SQL. The helpers reduce a band either to its texts joined with '|'
 * or to the pixel sizes of its images, so each expectation compares plain string or size lists.
 * The tests cover the header, the day groups, the game lines, the day and grand totals, refused
 * selections, page breaking that keeps a day together, and a whole season whose day totals must
 * match a GROUP BY count.
 */
#include "ScheduleFixture.h"
#include "catalog/Catalog.h"
#include "platform/report/TextDump.h"
#include "reports/ReportTable.h"
#include "schedule/RepCalendario.h"
#include "support/DocumentReading.h"
#include "support/LeagueFixture.h"
#include "support/WebFolder.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Points image lookups at the temporary web folder's URL, and caps each image fetch at 3000 ms so
// a missing picture cannot stall a run.
config::Settings webSettings(const WebFolder& web) {
    config::Settings s;
    s.webBaseUrl = web.url();
    s.imageTimeoutMs = 3000;
    return s;
}

// Logos of Tigres (01) and Leones (02); the others fall back to the silhouette.
struct CalendarLeague : WebFolder, LeagueFixture {
    // WebFolder is listed before LeagueFixture among the bases, so it is constructed first and
    // webSettings(*this) can already read its url(). The three sizes 37x23, 41x17 and 20x30 are
    // all different, so a band's picture identifies which image was chosen.
    CalendarLeague() : WebFolder("calrep"), LeagueFixture("calrep", webSettings(*this)) {
        write("imagenes/liga/01.jpg", encodedImage(QSize(37, 23), "JPEG"));
        write("imagenes/liga/02.jpg", encodedImage(QSize(41, 17), "JPEG"));
        write("imagenes/FotoSilueta.jpg", encodedImage(QSize(20, 30), "JPEG"));
        // The calendar rows are loaded only after the image files exist.
        exec(CalendarSql);
    }
};

// Keeps only the ImageItem entries, in the band's item order, as pixel sizes; text items are
// skipped. With the visitor's logo placed first, a game gives two sizes.
QList<QSize> pictures(const report::PlacedBand& band) {
    QList<QSize> sizes;
    for (const auto& item : band.items)
        if (const auto* i = std::get_if<report::ImageItem>(&item))
            sizes << i->image.size();
    return sizes;
}

// Built on first use and never deleted, so one league database serves every test in this file for
// the whole run of the program.
CalendarLeague& calendarLeague() {
    static CalendarLeague* l = new CalendarLeague;
    return *l;
}

// One string per band, e.g. a day header becomes "Domingo 05 Marzo
// 2023|Visitante|HomeClub|Estadio|Nota"; an empty band list gives an empty list.
QStringList allTexts(const std::vector<const report::PlacedBand*>& bands) {
    QStringList out;
    for (const auto* band : bands)
        out << texts(*band).join('|');
    return out;
}

} // namespace

TEST(CalendarReport, DaysGamesByTimeAndTheirTotals) {
    // The selection is the series code, the category number and the category name printed in the
    // header.
    TFRepCalendario form(calendarLeague().context(), {"2023-01", 1, "Juvenil"});
    const report::Document doc = form.run();
    // After run() returns, the form has closed its query.
    EXPECT_FALSE(form.QryCalendario.isOpen());
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pageSize.width() > doc.pageSize.height(), true); // landscape

    const auto header = bandsNamed(doc, "PageHeaderBand1");
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(texts(*header[0]),
              (QStringList{"Liga de Prueba", "Categoria : Juvenil", "Temporada Regular (Codigo: 2023-01)"}));
    EXPECT_EQ(imageCount(*header[0]), 0); // the league logo does not print

    EXPECT_EQ(allTexts(bandsNamed(doc, "QRGroup1")),
              (QStringList{"Domingo 05 Marzo 2023|Visitante|HomeClub|Estadio|Nota",
                           "Lunes 06 Marzo 2023|Visitante|HomeClub|Estadio|Nota"}));
    // Games of a day by time; a suspended game prints like any other.
    EXPECT_EQ(allTexts(bandsNamed(doc, "DetailBand1")),
              (QStringList{"10:00|Leones|Toros|Estadio Sur", "14:00|Toros|Tigres|Estadio Norte",
                           "18:00|Tigres|Leones|Estadio Norte", "11:00|Tigres|Toros|Estadio Norte",
                           "19:30|Leones|Tigres|Estadio Sur|Lluvia"}));
    // Both logos: Leones at Toros, Toros at Tigres, Tigres at Leones, ...; the silhouette for Toros.
    const QList<QSize> games[] = {{{41, 17}, {20, 30}}, {{20, 30}, {37, 23}}, {{37, 23}, {41, 17}}};
    // Only the first three games are checked by picture. Game 0 is Leones at Toros, so it gives
    // 41x17 for the Leones logo and then 20x30, the silhouette for Toros.
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(pictures(*bandsNamed(doc, "DetailBand1")[g]), games[g]) << g;
    EXPECT_EQ(allTexts(bandsNamed(doc, "QRBand1")),
              (QStringList{"Total Juegos Dia: 3", "Total Juegos Dia: 2"}));
    EXPECT_EQ(allTexts(bandsNamed(doc, "QRBand2")), QStringList{"Total Gral. Juegos: 5"});
    // The suspended game carries its note "Lluvia" like any note, and no marker word is added
    // anywhere.
    EXPECT_FALSE(report::documentText(doc).contains("Suspendido"));
}

TEST(CalendarReport, FromTheTableOfReports) {
    // Registers the catalog's reports so that runReport can find "calendar" by name.
    catalog::registerReports();
    const login::LeagueContext league = calendarLeague().context();
    league::Seleccion s;
    s.categoria = 2;
    s.serie = "2023-01";
    const report::Document doc = reports::runReport("calendar", league, s);
    // Field 1 of the header's joined texts is the category line, resolved here from category code
    // 2.
    EXPECT_EQ(allTexts(bandsNamed(doc, "PageHeaderBand1"))[0].split('|').value(1), "Categoria : Mayor");
    EXPECT_EQ(allTexts(bandsNamed(doc, "QRBand2")), QStringList{"Total Gral. Juegos: 2"});

    // A series without its Series row prints nothing, though the sheet lists its game.
    s.categoria = 1;
    s.serie = "2023-09";
    // Through the report table the missing Series row is a SelectionError. The form run directly
    // gives a document with no pages instead.
    EXPECT_THROW(reports::runReport("calendar", league, s), reports::SelectionError);
    EXPECT_TRUE(TFRepCalendario::run(league, {"2023-09", 1, "Juvenil"}).pages.empty());

    s.serie = "2023-01";
    // Category 5 does not exist in this league, so the error message must name it.
    s.categoria = 5;
    try {
        reports::runReport("calendar", league, s);
        ADD_FAILURE() << "ran";
    } catch (const reports::SelectionError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "La categoria 5 no existe en esta liga.");
    }
}

TEST(CalendarReport, ADayIsKeptOnOnePageWhenItFits) {
    // Series 2024-NN: NN games on 1 May, then four on 2 May; whatever room the first day leaves, the second
    // day prints on one page.
    LeagueFixture f("calkeep");
    f.exec(CalendarSql);
    QStringList series, games;
    // For each n from 1 to 16, series 2024-NN gets n games on 1 May and four on 2 May, with hour g
    // % 24 zero-padded. For example, n=2 gives 00:00 and 01:00 on day 1, then 02:00 to 05:00 on
    // day 2.
    for (int n = 1; n <= 16; ++n) {
        const QString code = QStringLiteral("2024-%1").arg(n, 2, 10, QLatin1Char('0'));
        series << QStringLiteral("('%1',1,'01')").arg(code);
        for (int g = 0; g < n + 4; ++g)
            games << QStringLiteral("('%1','2024-05-0%2','%3:00',1,'01','02')")
                         .arg(code)
                         .arg(g < n ? 1 : 2)
                         .arg(g % 24, 2, 10, QLatin1Char('0'));
    }
    // Both inserts go in one exec call, separated by ';'.
    f.exec("INSERT INTO Series (Codigo,Categoria,Tipo_Serie) VALUES " + series.join(',') + ";" +
           "INSERT INTO Calendario (Serie,Fecha,Hora,Categoria,Cod_Vis,Cod_Hom) VALUES " + games.join(',') +
           ";");
    int moved = 0;
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        const report::Document doc = TFRepCalendario::run(
            f.context(), {QStringLiteral("2024-%1").arg(n, 2, 10, QLatin1Char('0')), 1, "Juvenil"});
        const auto details = bandsNamed(doc, "DetailBand1");
        ASSERT_EQ(int(details.size()), n + 4);
        QList<int> secondDay; // the pages of the second day's four games
        // For every page, notes the page index of each detail band that is one of the last four,
        // the second day's games, matching them by pointer.
        for (int p = 0; p < int(doc.pages.size()); ++p)
            for (const auto* d : bandsNamed(doc, "DetailBand1", p))
                if (std::find(details.end() - 4, details.end(), d) != details.end())
                    secondDay << p;
        // Equal first and last pages mean all four games of the second day sit on one page.
        EXPECT_EQ(secondDay.first(), secondDay.last());
        // A second day that starts on a later page holding only its four games counts as moved to
        // a new page.
        if (secondDay.first() > 0 && bandsNamed(doc, "DetailBand1", secondDay.first()).size() == 4u)
            ++moved;
    }
    EXPECT_GT(moved, 0); // some first days left too little room, and the second day went to a new page
}

TEST(CalendarReportMlb2019, EveryGameOfTheSeasonWithDayTotalsEqualToTheGamesOfEachDate) {
    // The expected day totals come straight from the database, independently of the report.
    db::Query byDate;
    byDate.setConnection(mlb2019().connection.get());
    byDate.setSql(
        "SELECT Fecha, COUNT(*) AS n FROM Calendario WHERE Serie = '2019-01' GROUP BY Fecha ORDER BY Fecha");
    byDate.open();
    QStringList expected;
    int total = 0;
    for (; !byDate.eof(); byDate.next()) {
        expected << "Total Juegos Dia: " + byDate.text("n");
        total += byDate.asInt("n");
    }
    // Guards the data itself: the season must hold 2429 games before the report is judged.
    ASSERT_EQ(total, 2429);

    const report::Document doc = TFRepCalendario::run(mlb2019().context(), {"2019-01", 1, "MLB"});
    EXPECT_EQ(bandsNamed(doc, "DetailBand1").size(), 2429u);
    EXPECT_EQ(allTexts(bandsNamed(doc, "QRBand1")), expected);
    EXPECT_EQ(allTexts(bandsNamed(doc, "QRBand2")), QStringList{"Total Gral. Juegos: 2429"});
    // The first day header spells the weekday with its accent, so the date text must come out
    // correctly in UTF-8.
    EXPECT_EQ(allTexts(bandsNamed(doc, "QRGroup1")).first().split('|').first(), "Miércoles 20 Marzo 2019");
}
