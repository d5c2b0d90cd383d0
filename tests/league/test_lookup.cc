// The league lookup: what a league has to choose from, and the checks of a selection with the messages
// the user reads.
#include "league/Lookup.h"
#include "support/LeagueFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Categories 1 Juvenil, 3 Mayor, 100 (a code of three digits) with a description of 20 characters.
// Series 2023-01 and 2023-02 (kept as one row per category), 2024-01. Divisions 1 and 2 of category 1,
// 5 of category 3. Teams 01 and 02 of category 1, 03 of category 3.
struct LookupLeague : LeagueFixture {
    // Rows are inserted out of code order (categories 3, 1, 100; divisions 2, 1; teams 02, 01), so
    // the lists checked below show that the lookup sorts them.
    LookupLeague() : LeagueFixture("lookup") {
        exec(R"(
INSERT INTO CATEGORIAS VALUES (3,'Mayor',19,40,'01'),(1,'Juvenil',13,15,'01'),(100,'Veteranos de la Liga',41,60,'01');
INSERT INTO Series (Codigo,Descripcion,Categoria,Tipo_Serie) VALUES
 ('2023-01','Serie Regular 2023',1,'01'),('2023-01','Serie Regular 2023',3,'01'),
 ('2023-02','Play Off 2023',1,'02'),('2024-01','Serie Regular 2024',1,'01');
INSERT INTO Divisiones VALUES (2,'Oeste',1,'01'),(1,'Este',1,'01'),(5,'Unica',3,'01');
INSERT INTO Equipos (Codigo,CodigoLiga,Nombre,NombreCorto,Cod_Categoria) VALUES
 ('02','01','Leones','LEO',1),('01','01','Tigres','TIG',1),('03','01','Osos','OSO',3);
)");
    }
};

// A function-local static builds the league on first use, and every test here shares it; the tests
// only read from it.
LookupLeague& lookupLeague() {
    static LookupLeague league;
    return league;
}

// Formats each item's codigo through arg, so numeric and text codes compare as strings.
template <typename T> QStringList codigos(const QVector<T>& list) {
    QStringList out;
    for (const T& item : list)
        out << QStringLiteral("%1").arg(item.codigo);
    return out;
}

} // namespace

TEST(Lookup, ListsWhatTheLeagueHas) {
    const login::LeagueContext context = lookupLeague().context();
    const league::Lookup lookup(context);

    QStringList textos;
    for (const league::Categoria& c : lookup.categorias())
        textos << league::textoCategoria(c);
    // Codes are padded to two digits, so 1 prints "01", while 100 keeps its three digits. Sorting
    // is numeric: as text, "100" would come between "1" and "3".
    EXPECT_EQ(textos, (QStringList{"01 Juvenil", "03 Mayor", "100 Veteranos de la Liga"}));
    EXPECT_EQ(lookup.categorias().last().codigo, 100);

    // 2023-01 has two rows, one per category, yet is listed once, after the newer 2023-02.
    const QVector<league::Serie> series = lookup.series("2023");
    EXPECT_EQ(codigos(series), (QStringList{"2023-02", "2023-01"})); // newest first, each once
    EXPECT_EQ(series.last().descripcion, "Serie Regular 2023");
    EXPECT_EQ(codigos(lookup.series("2024")), QStringList{"2024-01"});
    EXPECT_TRUE(lookup.series("2022").isEmpty());

    EXPECT_EQ(codigos(lookup.divisiones(1)), (QStringList{"1", "2"}));
    EXPECT_EQ(codigos(lookup.divisiones(3)), QStringList{"5"});
    EXPECT_EQ(codigos(lookup.equipos(1)), (QStringList{"01", "02"}));
    EXPECT_EQ(lookup.equipos(3).value(0).nombre, "Osos");

    // The caption is a space plus the description, cut to 20 characters: "Veteranos de la Liga"
    // (20) keeps only its first 19.
    EXPECT_EQ(league::captionCategoria("Juvenil"), " Juvenil");
    EXPECT_EQ(league::captionCategoria("Veteranos de la Liga"), " Veteranos de la Lig");
}

// Each case runs one check. A thrown SelectionError's text becomes the message, and an empty
// message means the check passed. Texts with quotes are echoed whole and match no row. seleccion
// reports a bad category before the period. A division or team must belong to the given category,
// while equipo with only a code searches every category.
TEST(Lookup, ChecksASelectionWithTheMessagesUsersRead) {
    const login::LeagueContext context = lookupLeague().context();
    const league::Lookup lookup(context);
    struct Case {
        const char* what;
        std::function<void()> check;
        QString message; // empty: accepted
    };
    const Case cases[] = {
        {"unknown category", [&] { lookup.categoria(9); }, "La categoria 9 no existe en esta liga."},
        {"known category", [&] { lookup.categoria(100); }, ""},
        {"unknown series", [&] { lookup.serie("2023-05"); }, "La serie 2023-05 no existe en esta liga."},
        {"series of another year", [&] { lookup.serie("2022-01"); },
         "La serie 2022-01 no existe en esta liga."},
        {"series text with quotes", [&] { lookup.serie("2023-01' OR '1'='1"); },
         "La serie 2023-01' OR '1'='1 no existe en esta liga."},
        {"year without series", [&] { lookup.year("2022"); }, "El año 2022 no tiene series en esta liga."},
        {"category before period", [&] { lookup.seleccion(9, "2022", {}); },
         "La categoria 9 no existe en esta liga."},
        {"selection by series", [&] { lookup.seleccion(1, {}, "2024-02"); },
         "La serie 2024-02 no existe en esta liga."},
        {"selection by year", [&] { lookup.seleccion(1, "2021", {}); },
         "El año 2021 no tiene series en esta liga."},
        {"division of another category", [&] { lookup.division(1, 5); },
         "La division 5 no existe en la categoria 1."},
        {"division of its category", [&] { lookup.division(3, 5); }, ""},
        {"team of another category", [&] { lookup.equipo(3, "01"); },
         "El equipo 01 no existe en la categoria 3."},
        {"team of its category", [&] { lookup.equipo(1, "02"); }, ""},
        {"unknown team", [&] { lookup.equipo("55"); }, "El equipo 55 no existe en esta liga."},
        {"team text with quotes", [&] { lookup.equipo("07' OR '1'='1"); },
         "El equipo 07' OR '1'='1 no existe en esta liga."},
        {"team of any category", [&] { lookup.equipo("03"); }, ""},
    };
    // message stays empty when the check returns; any other exception type escapes and fails the
    // test.
    for (const Case& c : cases) {
        QString message;
        try {
            c.check();
        } catch (const league::SelectionError& e) {
            message = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(message, c.message) << c.what;
    }
}

// Selecting by series 2023-02 gives year "2023" and that series' description. Selecting by year
// gives the year view with an empty serie.
TEST(Lookup, SelectionCarriesCodesAndDescriptions) {
    const login::LeagueContext context = lookupLeague().context();
    const league::Lookup lookup(context);

    const league::Seleccion porSerie = lookup.seleccion(1, {}, "2023-02");
    EXPECT_EQ(porSerie.categoria, 1);
    EXPECT_EQ(porSerie.descripcionCategoria, "Juvenil");
    EXPECT_EQ(porSerie.vista, league::Vista::Serie);
    EXPECT_EQ(porSerie.year, "2023");
    EXPECT_EQ(porSerie.descripcionSerie, "Play Off 2023");

    const league::Seleccion porAno = lookup.seleccion(100, "2024", {});
    EXPECT_EQ(porAno.categoria, 100);
    EXPECT_EQ(porAno.descripcionCategoria, "Veteranos de la Liga");
    EXPECT_EQ(porAno.vista, league::Vista::Ano);
    EXPECT_EQ(porAno.year, "2024");
    EXPECT_TRUE(porAno.serie.isEmpty());

    // A chosen selection keeps what the lookup does not check; by year its series is not asked for.
    league::Seleccion elegida = seleccion("2023", "2031-01", league::Vista::Ano);
    elegida.equipo = "02";
    elegida.top = 3;
    const league::Seleccion c = lookup.comprobada(elegida);
    EXPECT_EQ(c.descripcionCategoria, "Juvenil");
    EXPECT_EQ(std::tie(c.equipo, c.top), std::tie(elegida.equipo, elegida.top));
    EXPECT_TRUE(c.serie.isEmpty());
}

// The number is read from the start of the text, with or without a description after it. Blank or
// non-numeric text throws runtime_error.
TEST(Lookup, TypedCategoryNumber) {
    EXPECT_EQ(league::categoriaNumero("01 Juvenil"), 1);
    EXPECT_EQ(league::categoriaNumero("12 Mayor"), 12);
    EXPECT_EQ(league::categoriaNumero("3"), 3);
    EXPECT_THROW(league::categoriaNumero(" "), std::runtime_error);
    EXPECT_THROW(league::categoriaNumero("ab"), std::runtime_error);
}
