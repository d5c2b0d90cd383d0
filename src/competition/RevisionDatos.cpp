/*
 * Reads a series' teams, results, player lines and plays into memory with four statements, then
 * checks every result against them. leerRevision runs each read through leer and fills
 * DatosRevision: team names and categories, results in game-number order, each game's two sides of
 * summed lines keyed by CodVisHom, and the plays' runs per game and team. revisar hands that data
 * to a Revisor. The Revisor walks the results, compares each checked game's figures, adds the
 * lines of game numbers that have no result, and sorts the problems by game number. The checks use
 * no connection and depend only on what was read.
 */
#include "competition/RevisionDatos.h"

#include "platform/db/Query.h"

#include <QSet>
#include <algorithm>

namespace competition {

namespace {

// Opens one statement of the series on the league and walks its rows.
template <typename Row>
void leer(const login::LeagueContext& league, const QString& name, const QStringList& sql,
          const QString& serie, Row row) {
    // The query takes the caller's statement name. The series is bound only when the SQL declares
    // :Xserie, so the teams statement, which has no parameter, runs unbound.
    db::Query q(name);
    q.setConnection(league.connection);
    q.setSql(sql);
    if (q.paramNames().contains(QStringLiteral("Xserie")))
        q.setParam(QStringLiteral("Xserie"), serie);
    q.open();
    for (q.first(); !q.eof(); q.next())
        row(q);
}

// Every team of the league, whatever the series, so that any code met in a result or a line has a
// name and a category.
QStringList sqlEquipos() {
    return {QStringLiteral("Select Codigo, Nombre, Cod_Categoria from Equipos")};
}

QStringList sqlResultados() {
    return {QStringLiteral("Select NumJuego, Fecha, CodigoVis, CodigoHom, CarVis, CarHom, FortFiet"),
            QStringLiteral("from Resultados"), QStringLiteral("Where CodigoTorneo = :Xserie"),
            QStringLiteral("Order by NumJuego")};
}

// The lines of every game and club of the series in one pass over Numeritos; the home runs allowed come
// from the pitchers' lines of the series, each pitcher's line of the game's date and time.
QStringList sqlLineas() {
    // A SUM over a comparison counts the lines where it holds: Bateadores counts lines with a
    // plate appearance or a run, and Lanzadores counts lines with batters faced. The join adds a
    // pitcher's home runs only to lines with batters faced, so batters' lines add 0 to HR. MIN
    // picks one team code and one date for each side of a game.
    return {
        QStringLiteral(
            "Select N.JuegoNumero, N.CodVisHom, MIN(N.Cod_Equipo) as Cod_Equipo, MIN(N.Fecha) as Fecha,"),
        QStringLiteral("       SUM(N.VB > 0 or N.CA > 0) as Bateadores, SUM(N.BE > 0) as Lanzadores,"),
        QStringLiteral("       SUM(N.CA) as CA, SUM(N.H1 + N.H2 + N.H3 + N.H4) as HITS, SUM(N.H4) as H4,"),
        QStringLiteral("       SUM(N.BB) as BB, SUM(N.SO) as SO,"),
        QStringLiteral("       SUM(N.H) as H, SUM(IFNULL(P.HR, 0)) as HR, SUM(N.BBP) as BBP, SUM(N.K) as K,"),
        QStringLiteral("       SUM(N.JG) as JG, SUM(N.JP) as JP, SUM(N.JS) as JS"),
        QStringLiteral("from Numeritos N"),
        QStringLiteral("left join (Select Player, Fecha, SUM(HR) as HR from PitchersHISTORIAL"),
        QStringLiteral("           Where CodigoTorneo = :Xserie Group by Player, Fecha) P"),
        QStringLiteral("  on P.Player = N.Cod_Jug and P.Fecha = N.Fecha and N.BE > 0"),
        QStringLiteral("Where N.Temporada = :Xserie"),
        QStringLiteral("Group by N.JuegoNumero, N.CodVisHom"),
    };
}

// The plays carry the game number only: those of the series' game numbers.
QStringList sqlPizarra() {
    return {QStringLiteral("Select NUM_JUEGO_WEB, Cod_Equipo, SUM(CA) as CA from KELMARO_Jugadas"),
            QStringLiteral(
                "Where NUM_JUEGO_WEB in (Select NumJuego from Resultados Where CodigoTorneo = :Xserie)"),
            QStringLiteral("Group by NUM_JUEGO_WEB, Cod_Equipo")};
}

// Maps CodVisHom, ignoring surrounding spaces, to the side index: "1" gives 0 (visitor), "2" gives
// 1 (home club), and anything else gives -1, which leerRevision drops.
int lado(const QString& codVisHom) {
    return codVisHom.trimmed() == QLatin1String("1") ? 0 : codVisHom.trimmed() == QLatin1String("2") ? 1 : -1;
}

QString numero(int n) {
    return QString::number(n);
}

// The decisions as a problem prints them: decision(1, 0) gives "G 1, P 0".
QString decision(int ganados, int perdidos) {
    return QStringLiteral("G %1, P %2").arg(ganados).arg(perdidos);
}

class Revisor {
public:
    Revisor(const DatosRevision& d, int categoria) : d_(d), categoria_(categoria) {}

    // Each result's number is recorded before the forfeit and category filters. That way a
    // forfeited or other-category game's lines are not reported later as lines without a result.
    // stable_sort orders by game number only, so each game's problems keep their check order and
    // the sinResultado rows, appended last, fall in among them by number.
    Revision run() {
        QSet<int> conResultado;
        for (const ResultadoRevisado& r : d_.resultados) {
            conResultado.insert(r.numJuego);
            if (r.forfeit || !deLaCategoria(r.equipos))
                continue;
            ++out_.juegosRevisados;
            juego(r);
        }
        sinResultado(conResultado);
        std::stable_sort(out_.problemas.begin(), out_.problemas.end(),
                         [](const Problema& a, const Problema& b) { return a.numJuego < b.numJuego; });
        return out_;
    }

private:
    // A category of 0 or less takes every game; otherwise one club of the category is enough. A
    // code missing from the teams read counts as category 0.
    bool deLaCategoria(const std::array<QString, 2>& equipos) const {
        return categoria_ <= 0 || d_.categorias.value(equipos[0]) == categoria_ ||
               d_.categorias.value(equipos[1]) == categoria_;
    }
    // Falls back to the code itself when the team is not among those read.
    QString nombre(const QString& codigo) const { return d_.nombres.value(codigo, codigo); }

    void juego(const ResultadoRevisado& r) {
        const QString equipos = nombre(r.equipos[0]) + QStringLiteral(" - ") + nombre(r.equipos[1]);
        const auto problema = [&](const QString& revision, int lado, const QString& esperado,
                                  const QString& encontrado) {
            // A side below 0 leaves the club empty, meaning the problem concerns the whole game.
            out_.problemas.push_back({r.numJuego, r.fecha, equipos, revision,
                                      lado < 0 ? QString() : nombre(r.equipos[lado]), esperado, encontrado});
        };
        const auto comparar = [&](const QString& revision, int lado, int esperado, int encontrado) {
            if (esperado != encontrado)
                problema(revision, lado, numero(esperado), numero(encontrado));
        };

        // A game without plays yields an empty hash, so each club's pizarra runs read as 0 and any
        // result with runs reports a mismatch.
        const QHash<QString, int> jugadas = d_.pizarra.value(r.numJuego);
        for (int l : {0, 1})
            comparar(revision::CarrerasPizarra, l, r.carreras[l], jugadas.value(r.equipos[l]));

        // A game with no lines gets two zeroed sides, so both sides report missing lines below.
        const auto it = d_.lineas.constFind(r.numJuego);
        const std::array<LineasEquipo, 2> lineas =
            it == d_.lineas.constEnd() ? std::array<LineasEquipo, 2>{} : *it;
        // Each side needs at least one batting line and one pitching line. If either is lacking,
        // the game reports only these problems and the pizarra check, skipping the comparisons
        // below.
        bool faltan = false;
        for (int l : {0, 1}) {
            const bool bateo = lineas[l].bateadores > 0, picheo = lineas[l].lanzadores > 0;
            if (bateo && picheo)
                continue;
            faltan = true;
            problema(revision::SinLineas, l, QStringLiteral("bateo y picheo"),
                     !bateo && !picheo ? QStringLiteral("sin lineas")
                     : !bateo          ? QStringLiteral("sin bateo")
                                       : QStringLiteral("sin picheo"));
        }
        if (faltan)
            return;

        for (int l : {0, 1})
            comparar(revision::CarrerasBateo, l, r.carreras[l], lineas[l].carreras);
        // A club's batting against the other club's pitchers.
        for (int l : {0, 1}) {
            const LineasEquipo& bat = lineas[l];
            const LineasEquipo& pit = lineas[1 - l];
            // Example: the visitor's batters summing 8 hits must match 8 hits allowed by the home
            // club's pitchers. A mismatch is filed under the batting club.
            comparar(revision::Hits, l, bat.hits, pit.hitsPermitidos);
            comparar(revision::Jonrones, l, bat.jonrones, pit.jonronesPermitidos);
            comparar(revision::BasesPorBolas, l, bat.basesPorBolas, pit.basesPorBolasPermitidas);
            comparar(revision::Ponches, l, bat.ponches, pit.ponchesPropinados);
        }
        // The winner comes from the result's runs, with -1 on a tie. With 5-3 the visitor expects
        // G 1, P 0 and the home club G 0, P 1; on a tie both sides expect G 0, P 0.
        const int ganador = r.carreras[0] > r.carreras[1] ? 0 : r.carreras[1] > r.carreras[0] ? 1 : -1;
        for (int l : {0, 1}) {
            const int g = l == ganador ? 1 : 0;
            const int p = ganador >= 0 && l != ganador ? 1 : 0;
            if (lineas[l].ganados != g || lineas[l].perdidos != p)
                problema(revision::Decisiones, l, decision(g, p),
                         decision(lineas[l].ganados, lineas[l].perdidos));
        }
        // Saves are checked for the game as a whole: the two sides together may hold 0 or 1.
        const int salvados = lineas[0].salvados + lineas[1].salvados;
        if (salvados > 1)
            problema(revision::Decisiones, -1, QStringLiteral("JS 0 a 1"),
                     QStringLiteral("JS %1").arg(salvados));
    }

    // Lines of a game number that has no result in the series.
    void sinResultado(const QSet<int>& conResultado) {
        // Sorting the keys puts these problems in game-number order before the final stable sort.
        QList<int> juegos = d_.lineas.keys();
        std::sort(juegos.begin(), juegos.end());
        for (int numJuego : juegos) {
            if (conResultado.contains(numJuego))
                continue;
            const std::array<LineasEquipo, 2>& l = d_.lineas[numJuego];
            // There is no result to take the teams from, so the category is judged from the lines'
            // own team codes. A side absent from the lines has an empty code.
            const std::array<QString, 2> equipos{l[0].equipo, l[1].equipo};
            if (!deLaCategoria(equipos))
                continue;
            // The date is the visitor's when it is valid, otherwise the home club's.
            out_.problemas.push_back({numJuego, l[0].fecha.isValid() ? l[0].fecha : l[1].fecha,
                                      nombre(equipos[0]) + QStringLiteral(" - ") + nombre(equipos[1]),
                                      revision::SinLineas, QString(), QStringLiteral("un resultado"),
                                      QStringLiteral("lineas sin resultado")});
        }
    }

    const DatosRevision& d_;
    int categoria_;
    Revision out_;
};

} // namespace

DatosRevision leerRevision(const login::LeagueContext& league, const QString& serie) {
    DatosRevision d;
    leer(league, QStringLiteral("QryEquiposRevision"), sqlEquipos(), serie, [&](const db::Query& q) {
        d.nombres.insert(q.text(QStringLiteral("Codigo")), q.text(QStringLiteral("Nombre")));
        d.categorias.insert(q.text(QStringLiteral("Codigo")), q.asInt(QStringLiteral("Cod_Categoria")));
    });
    leer(league, QStringLiteral("QryResultadosRevision"), sqlResultados(), serie, [&](const db::Query& q) {
        // A result is a forfeit when FortFiet is "S", ignoring case and surrounding spaces.
        d.resultados.push_back(
            {q.asInt(QStringLiteral("NumJuego")),
             q.value(QStringLiteral("Fecha")).toDateTime(),
             {q.text(QStringLiteral("CodigoVis")), q.text(QStringLiteral("CodigoHom"))},
             {q.asInt(QStringLiteral("CarVis")), q.asInt(QStringLiteral("CarHom"))},
             q.text(QStringLiteral("FortFiet")).trimmed().toUpper() == QLatin1String("S")});
    });
    leer(league, QStringLiteral("QryLineasRevision"), sqlLineas(), serie, [&](const db::Query& q) {
        const int l = lado(q.text(QStringLiteral("CodVisHom")));
        if (l < 0)
            return;
        // operator[] creates the game's pair of zeroed sides on first sight; the game's other row
        // fills the other index.
        LineasEquipo& e = d.lineas[q.asInt(QStringLiteral("JuegoNumero"))][l];
        e.equipo = q.text(QStringLiteral("Cod_Equipo"));
        e.fecha = q.value(QStringLiteral("Fecha")).toDateTime();
        e.bateadores = q.asInt(QStringLiteral("Bateadores"));
        e.lanzadores = q.asInt(QStringLiteral("Lanzadores"));
        e.carreras = q.asInt(QStringLiteral("CA"));
        e.hits = q.asInt(QStringLiteral("HITS"));
        e.jonrones = q.asInt(QStringLiteral("H4"));
        e.basesPorBolas = q.asInt(QStringLiteral("BB"));
        e.ponches = q.asInt(QStringLiteral("SO"));
        e.hitsPermitidos = q.asInt(QStringLiteral("H"));
        e.jonronesPermitidos = q.asInt(QStringLiteral("HR"));
        e.basesPorBolasPermitidas = q.asInt(QStringLiteral("BBP"));
        e.ponchesPropinados = q.asInt(QStringLiteral("K"));
        e.ganados = q.asInt(QStringLiteral("JG"));
        e.perdidos = q.asInt(QStringLiteral("JP"));
        e.salvados = q.asInt(QStringLiteral("JS"));
    });
    leer(league, QStringLiteral("QryPizarraRevision"), sqlPizarra(), serie, [&](const db::Query& q) {
        // The runs are accumulated with +=, although the grouping yields one row per game and
        // team.
        d.pizarra[q.asInt(QStringLiteral("NUM_JUEGO_WEB"))][q.text(QStringLiteral("Cod_Equipo"))] +=
            q.asInt(QStringLiteral("CA"));
    });
    return d;
}

// A categoria of 0 checks every game.
Revision revisar(const DatosRevision& datos, int categoria) {
    return Revisor(datos, categoria).run();
}

} // namespace competition
