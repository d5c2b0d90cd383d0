/*
 * Writes a built league model to a folder as gzip-compressed CSV files, one per table.
 * LeagueWriter::write first emits the structural tables through writeStructure and the fixed
 * leader categories. It then walks the schedule in order, skipping suspended games. Each forfeit
 * becomes a bare result row; every other game is simulated by GameSim and its result goes to
 * GameTables, which keeps eight writers open and appends rows to all of them game by game.
 * TableSet turns table names into file paths, and each writer's row count is summed into the
 * returned WriteStats.
 */
#include "demo/LeagueWriter.h"

#include "demo/CsvGzWriter.h"
#include "demo/GameSim.h"
#include "demo/Random.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QElapsedTimer>

namespace demo {

namespace {

// Column names are split on commas, so no name may contain one; the order given here is the order
// every row must write its values in.
QStringList columns(const char* list) {
    return QString::fromLatin1(list).split(QLatin1Char(','));
}

// All three formatters produce only ASCII digits and separators, so the Latin-1 conversion loses
// nothing and the bytes can go out raw, unquoted.
QByteArray dateTime(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
}
QByteArray date(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}
QByteArray time(const QTime& t) {
    return t.toString(QStringLiteral("HH:mm:ss")).toLatin1();
}

// The leader categories as a league keeps them: SQL fragments that the leaders computation completes.
// The earned run average uses the league's own innings per game.
void writeLeaderCategories(const QString& folder, int innings) {
    // Both FROM fragments join the history table to Jugadores and list Equipos with no join
    // condition of their own.
    const QString batting = QStringLiteral(
        "From BattersHISTORIAL,Jugadores,Equipos Where BattersHISTORIAL.Player = Jugadores.Codigo");
    const QString pitching = QStringLiteral(
        "From PitchersHISTORIAL,Jugadores,Equipos Where PitchersHISTORIAL.Player = Jugadores.Codigo");
    // Categories with no minimum of appearances put this constant in the turns column.
    const QString plain = QStringLiteral("0.00 as Turnos,");
    const QString mostFirst = QStringLiteral("Order by Cantidad Desc, Nombre Asc");
    // This local struct hides demo::Category inside this function only.
    struct Category {
        const char* name;
        QString quantity;
        QString having;
        QString turns;
        QString order;
        const char* type;
    };
    // For example, sum("HR") yields "SUM(HR) AS Cantidad".
    const auto sum = [](const char* column) {
        return QStringLiteral("SUM(%1) AS Cantidad").arg(QLatin1String(column));
    };
    // The batting average and the earned run average are the only entries with a HAVING threshold
    // and a real turns column; an empty having is written as null. The list has 14 entries, and
    // write adds 14 to its row count by hand, so the two must change together. With 9 innings the
    // EFECTIVIDAD quantity reads round(SUM(ER)*9/SUM(IP),2), sorted ascending because lower is
    // better.
    const QVector<Category> list{
        {"PROMEDIO DE BATEO", QStringLiteral("round(SUM(H)/SUM(AB),3) AS Cantidad"),
         QStringLiteral("Having SUM(PA) >="), QStringLiteral("SUM(PA) as Turnos,"), mostFirst, "BATEO"},
        {"HITS", sum("H"), {}, plain, mostFirst, "BATEO"},
        {"HOME RUNS", sum("HR"), {}, plain, mostFirst, "BATEO"},
        {"CARRERAS EMPUJADAS", sum("RBI"), {}, plain, mostFirst, "BATEO"},
        {"CARRERAS ANOTADAS", sum("R"), {}, plain, mostFirst, "BATEO"},
        {"DOBLES", sum("H2"), {}, plain, mostFirst, "BATEO"},
        {"TRIPLES", sum("H3"), {}, plain, mostFirst, "BATEO"},
        {"BASES ROBADAS", sum("SB"), {}, plain, mostFirst, "BATEO"},
        {"BASES POR BOLAS", sum("BB"), {}, plain, mostFirst, "BATEO"},
        {"EFECTIVIDAD", QStringLiteral("round(SUM(ER)*%1/SUM(IP),2) AS Cantidad").arg(innings),
         QStringLiteral("Having SUM(IP) >="), QStringLiteral("SUM(IP) as Turnos,"),
         QStringLiteral("Order by Cantidad Asc, Nombre Asc"), "PICHEO"},
        {"JUEGOS GANADOS", sum("W"), {}, plain, mostFirst, "PICHEO"},
        {"PONCHES", sum("K"), {}, plain, mostFirst, "PICHEO"},
        {"JUEGOS SALVADOS", sum("SV"), {}, plain, mostFirst, "PICHEO"},
        {"INNINGS LANZADOS", QStringLiteral("round(SUM(IP),1) AS Cantidad"), {}, plain, mostFirst, "PICHEO"},
    };
    CsvGzWriter out(folder + QStringLiteral("/Encasillados_TOP.csv.gz"),
                    columns("ID,ENCASILLADO,PARA_CANTIDAD,PARA_HAVING,PARA_TURNOS,PARA_ORDER_BY,TIPO,FROM"));
    for (int i = 0; i < list.size(); ++i) {
        const Category& c = list[i];
        // The ID is the 1-based position in the list.
        out.number(i + 1).text(QString::fromLatin1(c.name)).text(c.quantity);
        out.textOrNull(c.having);
        out.text(c.turns).text(c.order).text(QString::fromLatin1(c.type));
        // The FROM fragment is picked by the entry's type: batting for BATEO, pitching for
        // anything else.
        out.text(QLatin1String(c.type) == QLatin1String("BATEO") ? batting : pitching);
        out.endRow();
    }
}

// Maps a table name to "<folder>/<name>.csv.gz"; for example, "Equipos" becomes folder +
// "/Equipos.csv.gz".
class TableSet {
public:
    explicit TableSet(QString folder) : folder_(std::move(folder)) {}
    QString path(const char* table) const {
        return folder_ + QLatin1Char('/') + QLatin1String(table) + ".csv.gz";
    }

private:
    QString folder_;
};

// Writes the structure: member leagues, categories, divisions, teams, players, series, calendar.
qint64 writeStructure(const LeagueModel& m, const TableSet& t) {
    // Each writer lives in its own block, so it is destroyed before the next table is started; its
    // row count is read just before the block ends.
    qint64 rows = 0;
    {
        CsvGzWriter out(t.path("Ligas_Liga"), columns("CodigoLiga,Iniciales"));
        // Two fixed member leagues; categories always point at "01" no matter how many leagues the
        // teams use.
        out.raw("01").raw("LNE").endRow();
        out.raw("02").raw("LSO").endRow();
        rows += out.rows();
    }
    {
        CsvGzWriter out(t.path("CATEGORIAS"), columns("Codigo,Descripcion,Edad_Desde,Edad_Hasta,CodigoLiga"));
        for (const Category& c : m.categories)
            out.number(c.code).text(c.name).number(c.ageFrom).number(c.ageTo).raw("01").endRow();
        rows += out.rows();
    }
    {
        CsvGzWriter out(t.path("Divisiones"), columns("Codigo,Descripcion,Categoria,CodigoLiga"));
        for (const Division& d : m.divisions)
            out.number(d.code).text(d.name).number(d.category).text(d.memberLeague).endRow();
        rows += out.rows();
    }
    {
        CsvGzWriter out(t.path("Equipos"), columns("Codigo,CodigoLiga,Nombre,NombreCorto,Manager,Foto_Man,"
                                                   "LogoEquipo,Logo,ItemIndex,Cod_Categoria,Cod_Division"));
        for (const Team& team : m.teams) {
            out.text(team.code).text(team.memberLeague).text(team.name).text(team.shortName);
            // The five nulls stand for Manager, Foto_Man, LogoEquipo, Logo and ItemIndex, in that
            // order.
            out.null().null().null().null().null().number(team.category).number(team.division).endRow();
        }
        rows += out.rows();
    }
    {
        CsvGzWriter out(t.path("Jugadores"),
                        columns("Codigo,Nombre,Apellidos,Fecha_Nac,Cod_Equipo,CodigoLiga,"
                                "Status,Posicion,Batea,Tira,Num_Unif"));
        for (const Player& p : m.players) {
            // p.team is used as an index, so every player must have a valid team here; the default
            // of -1 would be out of range.
            out.text(p.code).text(p.nombre).text(p.apellidos).raw(date(p.birth)).text(m.teams[p.team].code);
            out.text(p.memberLeague).raw(p.active ? "A" : "I").text(p.position);
            out.text(QString(QLatin1Char(p.bats))).text(QString(QLatin1Char(p.throws)));
            // An empty uniform number is written as null.
            out.textOrNull(p.uniform);
            out.endRow();
        }
        rows += out.rows();
    }
    {
        // Tipos_Series is filled while the series are walked. "seen" makes each type appear once,
        // described by its first series' description minus the last word: section(' ', 0, -2)
        // turns "Serie Regular 2026" into "Serie Regular".
        CsvGzWriter types(t.path("Tipos_Series"), columns("Codigo,Descripcion"));
        QStringList seen;
        CsvGzWriter out(t.path("Series"),
                        columns("Secuencia,Codigo,Descripcion,Categoria,Tipo_Serie,Dedicada,Cerrada"));
        // Secuencia runs across all series and categories: 2 series with 3 categories give rows 1
        // to 6.
        int sequence = 0;
        for (int s = 0; s < m.series.size(); ++s) {
            const SeriesInfo& info = m.series[s];
            if (!seen.contains(info.type)) {
                seen << info.type;
                types.text(info.type).text(info.description.section(QLatin1Char(' '), 0, -2)).endRow();
            }
            // Every series but the last one is marked closed ("S"); only the last stays open
            // ("N").
            const bool closed = s + 1 < m.series.size();
            for (const Category& c : m.categories) {
                out.number(++sequence).text(info.code).text(info.description).number(c.code).text(info.type);
                out.textOrNull(info.dedicated);
                out.raw(closed ? "S" : "N").endRow();
            }
        }
        rows += out.rows() + types.rows();
    }
    {
        CsvGzWriter out(t.path("Calendario"),
                        columns("ID,Serie,Fecha,Hora,Categoria,Cod_Vis,Cod_Hom,Estadio,Suspendido,Nota"));
        // The calendar ID numbers every scheduled game in order, suspended ones included, so it
        // differs from the game's NumJuego.
        int id = 0;
        for (const ScheduledGame& g : m.schedule) {
            out.number(++id).text(m.series[g.series].code).raw(date(g.when.date())).raw(time(g.when.time()));
            out.number(g.category).text(m.teams[g.visitor].code).text(m.teams[g.home].code);
            // The game is set in the home team's stadium, and Suspendido is written as 1 or 0.
            out.text(m.teams[g.home].stadium).number(g.suspended ? 1 : 0);
            out.textOrNull(g.note);
            out.endRow();
        }
        rows += out.rows();
    }
    {
        CsvGzWriter out(t.path("Posiciones"), columns("Codigo,Desc_Corta"));
        int code = 0;
        // Position codes are 1 to 10 in the order of this list.
        for (const char* p : {"P", "C", "1B", "2B", "3B", "SS", "LF", "CF", "RF", "DH"})
            out.number(++code).raw(p).endRow();
        rows += out.rows();
    }
    return rows;
}

// The per-game tables, written game by game.
class GameTables {
public:
    // Each per-game method below must write the values of every row in exactly the column order
    // given here.
    explicit GameTables(const TableSet& t)
        : results_(t.path("Resultados"),
                   columns("NumJuego,Fecha,CodigoTorneo,CodigoVis,CodigoHom,CarVis,CarHom,"
                           "CodigoGanador,CodigoPerdedor,FortFiet,ValeStanding,Nota,"
                           "FechaSubido")),
          batting_(t.path("BattersHISTORIAL"),
                   columns("Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,PA,AB,R,"
                           "H,TB,H2,H3,HR,RBI,SF,HB,BB,K,SB,CS")),
          pitching_(t.path("PitchersHISTORIAL"),
                    columns("Player,Fecha,CodigoTorneo,Categoria,TipoJuego,G,CG,SHO,"
                            "SV,IP,TBF,TAB,H,R,ER,HR,BB,K,HP,W,L,WP")),
          fielding_(t.path("DefensivasHISTORIAL"),
                    columns("CodigoTorneo,Player,Team,POSICION,TipoJuego,A,O,ET,"
                            "EF,DP,DPI,TP,TPI,PB,ICA,BRP,OAR,SPP")),
          box_(t.path("Numeritos"),
               columns("Temporada,JuegoNumero,Fecha,Cod_Equipo,Cod_Jug,CodVisHom,Orden,VB,"
                       "H1,H2,H3,H4,CA,CE,BB,DB,SF,SO,BR,BE,IL,C,H,CL,BBP,K,JG,JP,JS")),
          plays_(t.path("KELMARO_Jugadas"), columns("NUM_JUEGO_WEB,INNING,Cod_Equipo,CA")),
          games_(t.path("KELMARO_Juegos"),
                 columns("NUM_JUEGO_WEB,ID,FECHA,CodigoLiga,CATEGORIA,COD_VIS,COD_HOM,HORA_INICIO,HORA_FINAL,"
                         "ESTADIO,ARBITRO1,ARBITRO2,FINALIZADO,INICIADO,Cant_Innings,PitcherGanador,"
                         "PitcherPerdedor,JuegoSalvado,JCGanador,JCPerdedor,Blanqueada,Subido_Servidor")),
          sheet_(t.path("KELMARO_HOJA_ANOTACION"),
                 columns("NUM_JUEGO_WEB,Secuencia,ID_JUEGO,CodigoLiga,NOMBRE_EQUIPO,CODIGO_EQUIPO,VIS_HOM,"
                         "ORDEN_BAT,NOMBRE_JUGADOR,POSICION,INNING_ENTRA,INNING_01,INNING_02,INNING_03,"
                         "INNING_04,INNING_05,INNING_06,INNING_07,INNING_08,INNING_09,INNING_10")) {}

    // A forfeit writes only a Resultados row, with no lines for batting, pitching or the sheet.
    // The runs equal the regulation innings, and a 500 per mille draw picks the winner: with 9
    // innings and the home club winning, the score is 0-9. Both the forfeit flag and the standings
    // flag are "S".
    void forfeit(const LeagueModel& m, const ScheduledGame& g, Rng& rng) {
        const int runs = m.options.inningsPerGame; // 9-0 (or 7-0) to the club that showed up
        const bool homeWins = rng.perMille(500);
        const Team& winner = m.teams[homeWins ? g.home : g.visitor];
        const Team& loser = m.teams[homeWins ? g.visitor : g.home];
        result(m, g, homeWins ? 0 : runs, homeWins ? runs : 0, winner.code, loser.code, "S", "S",
               QStringLiteral("Forfeit: %1 no se presentó").arg(loser.name), rng);
    }

    void played(const LeagueModel& m, const ScheduledGame& g, const GameResult& r, Rng& rng) {
        const Team& vis = m.teams[g.visitor];
        const Team& hom = m.teams[g.home];
        const QByteArray when = dateTime(g.when);
        const QString& series = m.series[g.series].code;
        // TipoJuego is "2" for exhibitions and "1" for every other kind that gets here.
        const char* type = g.kind == GameKind::Exhibition ? "2" : "1";

        // A tie keeps the home club as winner and the visitor as loser, and does not count.
        const bool homeWins = r.tie || r.runs[1] > r.runs[0];
        // Note priority: a tie replaces the calendar note, and an extra-inning game replaces it
        // next (10 innings in a 9-inning league gives "Juego de 10 entradas"); otherwise the
        // calendar note stays.
        QString note = g.note;
        if (r.tie)
            note = QStringLiteral("Empate: juego detenido por tiempo");
        else if (r.innings > m.options.inningsPerGame)
            note = QStringLiteral("Juego de %1 entradas").arg(r.innings);
        // Ties and exhibitions are written with ValeStanding "N".
        const bool counts = !r.tie && g.kind != GameKind::Exhibition;
        result(m, g, r.runs[0], r.runs[1], (homeWins ? hom : vis).code, (homeWins ? vis : hom).code, "N",
               counts ? "S" : "N", note, rng);

        // Indexed by side: 0 is the visitor and 1 the home club.
        const QString* codes[2] = {&vis.code, &hom.code};
        // Maps a batting line to the pitcher who owns it, or to -1 for non-pitchers, so that the
        // box-score row can carry pitching figures too. Every batLine must index into r.batters.
        QVector<int> pitcherOf(r.batters.size(), -1);
        for (int i = 0; i < r.pitchers.size(); ++i)
            pitcherOf[r.pitchers[i].batLine] = i;

        for (int i = 0; i < r.batters.size(); ++i) {
            const BatLine& b = r.batters[i];
            const QString& code = m.players[b.player].code;
            // G is always 1, since each line covers one game.
            batting_.text(code).raw(when).text(series).number(g.category).raw(type).number(1);
            batting_.number(b.pa).number(b.ab).number(b.r).number(b.h).number(b.totalBases()).number(b.h2);
            batting_.number(b.h3).number(b.hr).number(b.rbi).number(b.sf).number(b.hb).number(b.bb).number(
                b.k);
            batting_.number(b.sb).number(b.cs).endRow();

            const int p = pitcherOf[i];
            const PitchLine* pl = p >= 0 ? &r.pitchers[p] : nullptr;
            // A Numeritos row merges batting and pitching for one player; CodVisHom is "1" for the
            // visitor and "2" for home, and Orden has one decimal.
            box_.text(series).number(g.number).raw(when).text(*codes[b.side]).text(code);
            box_.raw(b.side == 0 ? "1" : "2").raw(QByteArray::number(b.order(), 'f', 1));
            // VB adds up AB, BB, HB and SF. H1 counts singles as hits minus extra-base hits: with
            // h=3, h2=1 and hr=1 it is 1.
            box_.number(b.ab + b.bb + b.hb + b.sf).number(b.h - b.h2 - b.h3 - b.hr).number(b.h2).number(b.h3);
            box_.number(b.hr).number(b.r).number(b.rbi).number(b.bb).number(b.hb).number(b.sf).number(b.k);
            box_.number(b.sb);
            // Non-pitchers get zeros for the same ten pitching columns (TBF through JS), so the
            // rows stay aligned.
            if (pl) {
                box_.number(pl->tbf).thirds(pl->outs).number(pl->r).number(pl->h).number(pl->er).number(
                    pl->bb);
                box_.number(pl->k).number(p == r.winner).number(p == r.loser).number(p == r.saver);
            } else {
                box_.number(0).thirds(0).number(0).number(0).number(0).number(0).number(0);
                box_.number(0).number(0).number(0);
            }
            box_.endRow();

            // NUM_JUEGO_WEB and ID_JUEGO both carry the game number, while Secuencia keeps
            // counting across every game of the file because sheetSequence_ is never reset.
            sheet_.number(g.number).number(++sheetSequence_).number(g.number);
            sheet_.text(m.teams[b.side == 0 ? g.visitor : g.home].memberLeague);
            sheet_.text(m.teams[b.side == 0 ? g.visitor : g.home].name).text(*codes[b.side]);
            sheet_.raw(b.side == 0 ? "VISITANTE" : "HOMECLUB").number(b.slot);
            sheet_.text(m.players[b.player].fullName()).text(b.position).number(b.inningIn);
            // The sheet has ten inning columns, INNING_01 to INNING_10, so the row lines up only
            // when b.cells holds ten entries; empty cells are written as null.
            for (const QString& cell : b.cells)
                sheet_.textOrNull(cell);
            sheet_.endRow();
        }

        for (int i = 0; i < r.pitchers.size(); ++i) {
            const PitchLine& p = r.pitchers[i];
            // CG comes from completeGame; SHO also needs zero runs allowed. SV, W and L compare
            // the pitcher's index with the result's saver, winner and loser, and WP is always 0.
            const bool complete = r.completeGame(i);
            pitching_.text(m.players[p.player].code).raw(when).text(series).number(g.category).raw(type);
            pitching_.number(1).number(complete).number(complete && p.r == 0).number(i == r.saver);
            pitching_.thirds(p.outs).number(p.tbf).number(p.tab).number(p.h).number(p.r).number(p.er);
            pitching_.number(p.hr).number(p.bb).number(p.k).number(p.hp).number(i == r.winner);
            pitching_.number(i == r.loser).number(0).endRow();
        }

        for (const FieldLine& f : r.fielders) {
            fielding_.text(series).text(m.players[f.player].code).text(*codes[f.side]).text(f.position);
            // DPI, TP, TPI, ICA and SPP are always written as zero; only A, O, ET, EF, DP, PB, BRP
            // and OAR come from the line.
            fielding_.raw(type).number(f.a).number(f.o).number(f.et).number(f.ef).number(f.dp).number(0);
            fielding_.number(0)
                .number(0)
                .number(f.pb)
                .number(0)
                .number(f.brp)
                .number(f.oar)
                .number(0)
                .endRow();
        }

        // One KELMARO_Jugadas row per entry of r.plays, giving its inning, its team and its runs.
        for (const Play& play : r.plays)
            plays_.number(g.number).number(play.inning).text(*codes[play.side]).number(play.runs).endRow();

        // An index of -1 (no such pitcher) gives an empty code, which textOrNull writes as null.
        const auto pitcherCode = [&](int i) {
            return i >= 0 ? m.players[r.pitchers[i].player].code : QString();
        };
        games_.number(g.number).number(g.number).raw(date(g.when.date())).text(hom.memberLeague);
        games_.number(g.category).text(vis.code).text(hom.code).raw(time(g.when.time()));
        // HORA_FINAL is the start plus 17 minutes per inning plus 0 to 25 random minutes: a
        // 9-inning game at 19:00 ends between 21:33 and 21:58.
        games_.raw(time(g.when.time().addSecs(r.innings * 17 * 60 + rng.range(0, 25) * 60)));
        // The first umpire is drawn from the first half of the list and the second from the rest,
        // so the two always differ; this needs at least two umpires.
        games_.text(hom.stadium).text(m.umpires[rng.range(0, int(m.umpires.size()) / 2 - 1)]);
        games_.text(m.umpires[rng.range(int(m.umpires.size()) / 2, int(m.umpires.size()) - 1)]);
        games_.raw("S").raw("S").number(r.innings);
        games_.textOrNull(pitcherCode(r.winner));
        games_.textOrNull(pitcherCode(r.loser));
        games_.textOrNull(pitcherCode(r.saver));
        const bool winnerComplete = r.winner >= 0 && r.completeGame(r.winner);
        games_.textOrNull(winnerComplete ? pitcherCode(r.winner) : QString());
        games_.textOrNull(r.loser >= 0 && r.completeGame(r.loser) ? pitcherCode(r.loser) : QString());
        // Blanqueada holds the winner's code only when he pitched a complete game and the other
        // side scored no runs; runs[1 - side] is the opposing team's total.
        games_.textOrNull(winnerComplete && r.runs[1 - r.pitchers[r.winner].side] == 0 ? pitcherCode(r.winner)
                                                                                       : QString());
        games_.raw("S").endRow();
    }

    // The sum of all eight per-game writers.
    qint64 rows() const {
        return results_.rows() + batting_.rows() + pitching_.rows() + fielding_.rows() + box_.rows() +
               plays_.rows() + games_.rows() + sheet_.rows();
    }
    qint64 battingLines() const { return batting_.rows(); }

private:
    // Shared by forfeits and played games; forfeit and counts are passed as "S"/"N" flags and
    // written raw.
    void result(const LeagueModel& m, const ScheduledGame& g, int vis, int hom, const QString& winner,
                const QString& loser, const char* forfeit, const char* counts, const QString& note,
                Rng& rng) {
        // Uploaded the same evening or up to two days later.
        const QDateTime uploaded = g.when.addSecs(3 * 3600 + qint64(rng.range(0, 45 * 60)) * 60);
        results_.number(g.number).raw(dateTime(g.when)).text(m.series[g.series].code);
        results_.text(m.teams[g.visitor].code).text(m.teams[g.home].code).number(vis).number(hom);
        results_.text(winner).text(loser).raw(forfeit).raw(counts);
        results_.textOrNull(note);
        results_.raw(dateTime(uploaded)).endRow();
    }

    CsvGzWriter results_, batting_, pitching_, fielding_, box_, plays_, games_, sheet_;
    // Running Secuencia for KELMARO_HOJA_ANOTACION across all games.
    int sheetSequence_ = 0;
};

} // namespace

WriteStats LeagueWriter::write(const QString& folder) const {
    QElapsedTimer timer;
    timer.start();
    // A folder that cannot be created aborts the whole write with a DbError before any file is
    // opened.
    if (!QDir().mkpath(folder))
        throw db::DbError(QStringLiteral("No se puede crear la carpeta %1.").arg(folder));
    const TableSet tables(folder);
    WriteStats stats;
    stats.rows = writeStructure(model_, tables);
    writeLeaderCategories(folder, model_.options.inningsPerGame);
    // Rows written by writeLeaderCategories; it must match the size of its list.
    stats.rows += 14;

    GameTables out(tables);
    // Counts only simulated games per team; forfeits and suspended games do not move the pitching
    // rotation. A team's count before the game is its rotation index.
    QVector<int> gamesPlayed(model_.teams.size(), 0);
    for (const ScheduledGame& g : model_.schedule) {
        if (g.suspended)
            continue;
        // Each game's stream depends only on the seed and the game number, so the random draws of
        // one game do not shift when other games change.
        Rng rng = Rng::forPart(model_.options.seed, 1000 + quint64(g.number));
        if (g.kind == GameKind::Forfeit) {
            out.forfeit(model_, g, rng);
            continue;
        }
        GameSim::Setup setup;
        setup.teams[0] = g.visitor;
        setup.teams[1] = g.home;
        setup.rosters[0] = model_.rosters[g.series][g.visitor];
        setup.rosters[1] = model_.rosters[g.series][g.home];
        setup.rotation[0] = gamesPlayed[g.visitor]++;
        setup.rotation[1] = gamesPlayed[g.home]++;
        setup.regulation = model_.options.inningsPerGame;
        // A time-limited game stops at regulation; every other game may go up to three extra
        // innings.
        setup.maxInnings = g.kind == GameKind::TimeLimit ? setup.regulation : setup.regulation + 3;
        GameResult result = GameSim::play(model_, setup, rng);
        // A game stopped by the clock is the demo's tie: play it again (a new stream each time) until it
        // ends level.
        for (quint64 attempt = 1; g.kind == GameKind::TimeLimit && !result.tie && attempt < 1000; ++attempt) {
            Rng again = Rng::forPart(model_.options.seed ^ (attempt << 40), 1000 + quint64(g.number));
            result = GameSim::play(model_, setup, again);
        }
        // The rows get the first stream, already advanced by the first simulation, not the stream
        // of the replay that was kept.
        out.played(model_, g, result, rng);
        ++stats.games;
    }
    stats.battingLines = out.battingLines();
    stats.rows += out.rows();
    // Wall time in seconds, covering the folder creation, the structure and every game.
    stats.seconds = double(timer.nsecsElapsed()) / 1e9;
    return stats;
}

} // namespace demo
