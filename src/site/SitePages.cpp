/*
 * Renders the static HTML pages and the style sheet of a series site from SiteData. Each page is
 * built by a Page: its constructor writes the document head, the league header and the navigation
 * with the current page marked. It takes body HTML through operator<<, and only bytes() closes
 * main and adds the footer. Tables go through Table and Cell, whose text is escaped when the cell
 * is made, and team cells carry a logo. sitePages calls each page builder and returns the files
 * keyed by the names the links use, one juego-N.html per game.
 */
#include "site/SitePages.h"

#include "competition/RepBoxScores.h"
#include "schedule/CalendarData.h"
#include "site/Site.h"

#include <QRegularExpression>
#include <QUrl>

namespace site {

namespace {

// Every piece of data put into HTML passes through here first, while markup built in this file is
// added unescaped.
QString esc(const QString& s) {
    return s.toHtmlEscaped();
}

// Served as estilo.css. The classes n, eq, logo, suspendido, nota, menu and tabla are the ones the
// builders below emit.
const char* const styleSheet = R"css(*{box-sizing:border-box}
body{margin:0;font-family:system-ui,-apple-system,"Segoe UI",Roboto,Arial,sans-serif;color:#1c2333;background:#f3f5f9;line-height:1.4}
header{display:flex;align-items:center;gap:.75rem;padding:.75rem 1rem;background:#12306b;color:#fff}
header img{width:48px;height:48px;object-fit:contain;background:#fff;border-radius:6px}
header .liga{margin:0;font-size:1.15rem;font-weight:700}
header .sub{margin:0;font-size:.9rem;opacity:.85}
nav{display:flex;flex-wrap:wrap;gap:.25rem;padding:.5rem 1rem;background:#fff;border-bottom:1px solid #d5dbe6}
nav a{padding:.4rem .7rem;border-radius:4px;color:#12306b;text-decoration:none;font-weight:600}
nav a[aria-current]{background:#12306b;color:#fff}
main{max-width:64rem;margin:0 auto;padding:1rem}
h1{font-size:1.35rem;margin:.25rem 0 1rem}
h2{font-size:1.1rem;margin:1.5rem 0 .5rem;color:#7a1020}
.tabla{overflow-x:auto;-webkit-overflow-scrolling:touch;background:#fff;border:1px solid #d5dbe6;border-radius:6px}
table{border-collapse:collapse;width:100%;font-size:.95rem}
th,td{padding:.45rem .5rem;border-bottom:1px solid #e4e8f0;text-align:left;white-space:nowrap}
thead th{background:#12306b;color:#fff;font-weight:600}
tfoot td{font-weight:700;background:#eef1f7}
td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}
td.eq .logo{display:inline-block;width:24px;height:24px;vertical-align:middle;margin-right:.4rem;background-size:contain;background-repeat:no-repeat;background-position:center}
tr.suspendido td{color:#8a8f99;text-decoration:line-through}
.nota{font-size:.9rem;color:#4b5365}
ul.menu{list-style:none;padding:0;display:grid;grid-template-columns:repeat(auto-fill,minmax(14rem,1fr));gap:.5rem}
ul.menu a{display:block;padding:.8rem 1rem;background:#fff;border:1px solid #d5dbe6;border-radius:6px;color:#12306b;text-decoration:none;font-weight:600}
footer{padding:1rem;text-align:center;font-size:.8rem;color:#4b5365}
@media (max-width:40rem){body{font-size:.95rem}th,td{padding:.35rem .4rem}main{padding:.6rem}}
)css";

struct PageLink {
    QString file;
    QString caption;
};
// This order is the order of the navigation bar on every page and of the index's menu, which
// leaves out index.html itself.
const PageLink menu[] = {{QStringLiteral("index.html"), QStringLiteral("Inicio")},
                         {QStringLiteral("posiciones.html"), QStringLiteral("Posiciones")},
                         {QStringLiteral("lideres.html"), QStringLiteral("Líderes")},
                         {QStringLiteral("resultados.html"), QStringLiteral("Resultados")},
                         {QStringLiteral("calendario.html"), QStringLiteral("Calendario")}};

class Page {
public:
    // The page's file name is compared with each menu entry so that only the matching link gets
    // aria-current, which the style sheet highlights. A game page matches none.
    Page(const SiteData& d, const QString& file, const QString& title) {
        out_ = QStringLiteral(
                   "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n"
                   "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                   "<title>%1 - %2</title>\n<link rel=\"stylesheet\" href=\"estilo.css\">\n</head>\n<body>\n")
                   .arg(esc(title), esc(d.nombreLiga));
        // The league logo path is built from codigoLiga and escaped as an attribute. The
        // subheading joins the category and series descriptions.
        out_ +=
            QStringLiteral("<header><img src=\"%1\" alt=\"\" width=\"48\" height=\"48\"><div>"
                           "<p class=\"liga\">%2</p><p class=\"sub\">%3 &middot; %4</p></div></header>\n")
                .arg(esc(QStringLiteral("/imagenes/LOGOS_LIGAS/") + d.codigoLiga + QStringLiteral(".png")),
                     esc(d.nombreLiga), esc(QStringLiteral("Categoria ") + d.descripcionCategoria),
                     esc(d.descripcionSerie));
        out_ += QStringLiteral("<nav>");
        for (const PageLink& l : menu)
            out_ += QStringLiteral("<a href=\"%1\"%2>%3</a>")
                        .arg(l.file, l.file == file ? QStringLiteral(" aria-current=\"page\"") : QString(),
                             esc(l.caption));
        out_ += QStringLiteral("</nav>\n<main>\n<h1>%1</h1>\n").arg(esc(title));
    }
    // Appends raw HTML, so callers pass text through esc or a Cell first. It returns the page for
    // chaining, as resultsPage does with two pieces.
    Page& operator<<(const QString& html) {
        out_ += html;
        return *this;
    }
    // Closing tags are added to a copy, so out_ never holds them, bytes() may be called again, and
    // the page can still take more HTML.
    QByteArray bytes() const {
        return (out_ + QStringLiteral("</main>\n<footer>Powered By KELMARO</footer>\n</body>\n</html>\n"))
            .toUtf8();
    }

private:
    QString out_;
};

// A cell: its class ("n" for numbers, "eq" for a team) and its HTML.
struct Cell {
    QString html;
    QString cls;
};
// num and txt escape their text, while a Cell built by hand, such as the game links, must already
// hold HTML.
Cell num(const QString& text) {
    return {esc(text), QStringLiteral("n")};
}
Cell txt(const QString& text) {
    return {esc(text), {}};
}

// Example: cellHtml("th", num("G"), " scope=\"col\"") yields <th class="n" scope="col">G</th>.
// With no class the attribute is omitted.
QString cellHtml(const char* tag, const Cell& c, const QString& extra = {}) {
    return QStringLiteral("<%1%2%3>%4</%1>")
        .arg(QString::fromLatin1(tag),
             c.cls.isEmpty() ? QString() : QStringLiteral(" class=\"%1\"").arg(c.cls), extra, c.html);
}

struct Table {
    QVector<Cell> headings;
    QVector<QVector<Cell>> rows;
    QVector<QString> rowClasses;
    QVector<Cell> totals;

    QString html() const {
        QString t = QStringLiteral("<div class=\"tabla\"><table>\n<thead><tr>");
        for (const Cell& h : headings)
            t += cellHtml("th", h, QStringLiteral(" scope=\"col\""));
        t += QStringLiteral("</tr></thead>\n<tbody>\n");
        for (int r = 0; r < rows.size(); ++r) {
            // rowClasses may be shorter than rows or empty; value(r) then yields an empty string,
            // which writes a plain tr.
            const QString cls = rowClasses.value(r);
            t += cls.isEmpty() ? QStringLiteral("<tr>") : QStringLiteral("<tr class=\"%1\">").arg(cls);
            for (const Cell& c : rows[r])
                t += cellHtml("td", c);
            t += QStringLiteral("</tr>\n");
        }
        t += QStringLiteral("</tbody>\n");
        // The tfoot is written only when totals were set, as the box score sections do.
        if (!totals.isEmpty()) {
            t += QStringLiteral("<tfoot><tr>");
            for (const Cell& c : totals)
                t += cellHtml("td", c);
            t += QStringLiteral("</tr></tfoot>\n");
        }
        return t + QStringLiteral("</table></div>\n");
    }
};

// The first textColumns names become left-aligned text headings and the rest numeric ones. Passing
// the full count, as the results and calendar pages do, makes all of them text.
QVector<Cell> headings(const QStringList& names, int textColumns) {
    QVector<Cell> h;
    for (int i = 0; i < names.size(); ++i)
        h.push_back(i < textColumns ? txt(names[i]) : num(names[i]));
    return h;
}

// A team with its logo from the league's image folder of the web site.
Cell team(const SiteData& d, const QString& code, const QString& name) {
    // The folder is normalized to a rooted path with one trailing slash, so "img/equipos" becomes
    // "/img/equipos/". Slashes are exempt from the percent-encoding below, so the folders stay
    // intact.
    QString folder = d.imagenesWEB;
    if (!folder.startsWith('/'))
        folder.prepend('/');
    if (!folder.endsWith('/'))
        folder += '/';
    // Two layers: where the team has no logo on the server the silhouette shows, as in the reports, instead
    // of a broken picture. The path is percent-encoded so nothing in it can end the CSS url().
    const QString logo =
        QString::fromLatin1(QUrl::toPercentEncoding(folder + code + QStringLiteral(".jpg"), "/"));
    return {QStringLiteral(
                "<span class=\"logo\" style=\"background-image:url(%1),url(/imagenes/FotoSilueta.jpg)\">"
                "</span>%2")
                .arg(esc(logo), esc(name)),
            QStringLiteral("eq")};
}

QString empty(const QString& text) {
    return QStringLiteral("<p class=\"nota\">%1</p>\n").arg(esc(text));
}

QString gameFile(int numJuego) {
    return QStringLiteral("juego-%1.html").arg(numJuego);
}

// A player of a row as the public pages name him; a name the league does not know counts as a minor's.
QString playerName(const SiteData& d, bool minorsFull, const QString& code, const QString& rowName) {
    // A player read from Jugadores is named by publicName with his birth date.
    const auto p = d.players.find(code);
    if (p != d.players.end())
        return publicName(*p, d.hoy, minorsFull);
    // Otherwise the row's name is split on spaces, with the first word as nombre and the rest as
    // apellidos, and no birth date, so it is shortened like a minor's. Example: "Juan Carlos
    // Perez" gives "Juan C.", while a one-word name is shown as it is.
    const QStringList words = rowName.split(' ', Qt::SkipEmptyParts);
    if (minorsFull || words.size() < 2)
        return rowName.trimmed();
    return publicName({words[0], words.mid(1).join(' '), QDate()}, d.hoy, false);
}

QByteArray standingsPage(const SiteData& d) {
    Page page(d, QStringLiteral("posiciones.html"), QStringLiteral("Posiciones"));
    if (d.divisiones.isEmpty())
        page << empty(QStringLiteral("La categoria no tiene divisiones."));
    for (const Division& div : d.divisiones) {
        page << QStringLiteral("<h2>%1</h2>\n").arg(esc(div.descripcion));
        const Rows& s = div.standing;
        // A division with no standings rows gets a note instead of an empty table, and the loop
        // moves on.
        if (!s.size()) {
            page << empty(QStringLiteral("Sin juegos contados en esta serie."));
            continue;
        }
        Table t;
        t.headings = headings({QStringLiteral("#"), QStringLiteral("Equipo"), QStringLiteral("G"),
                               QStringLiteral("P"), QStringLiteral("E"), QStringLiteral("PTOS."),
                               QStringLiteral("DIF."), QStringLiteral("PORC.")},
                              2);
        // The rank column falls among the text headings by position but is numeric in style, so
        // its class is set after headings().
        t.headings[0].cls = QStringLiteral("n");
        // DIF. is the points behind the first row, which the standings order puts first. With 30
        // at the top, a row of 24 shows 6 and the leader shows 0.
        const qint64 first = s.value(0, QStringLiteral("Puntos")).toLongLong();
        for (int r = 0; r < s.size(); ++r)
            t.rows.push_back(
                {num(QString::number(r + 1)),
                 team(d, s.text(r, QStringLiteral("CodigoEquipo")), s.text(r, QStringLiteral("Nombre"))),
                 num(s.text(r, QStringLiteral("JG"))), num(s.text(r, QStringLiteral("JP"))),
                 num(s.text(r, QStringLiteral("Empate"))), num(s.text(r, QStringLiteral("Puntos"))),
                 num(QString::number(first - s.value(r, QStringLiteral("Puntos")).toLongLong())),
                 num(s.text(r, QStringLiteral("Porc")))});
        page << t.html();
    }
    // The points note is written once after all divisions, even when there are none.
    page << empty(QStringLiteral("Detalle de Puntos: GANADOS (G) = 3, EMPATE (E) = 1, PERDIDOS (P) = 0"));
    return page.bytes();
}

QByteArray leadersPage(const SiteData& d, bool minorsFull) {
    Page page(d, QStringLiteral("lideres.html"), QStringLiteral("Líderes"));
    const Rows& l = d.lideres;
    if (!l.size())
        page << empty(QStringLiteral("Sin líderes en esta serie."));
    // r advances only in the inner loop. Each run of consecutive rows with the same EnCasillado
    // becomes one heading and table, so a category that reappears later gets a second table.
    for (int r = 0; r < l.size();) {
        const QString category = l.text(r, QStringLiteral("EnCasillado"));
        page << QStringLiteral("<h2>%1</h2>\n").arg(esc(category));
        Table t;
        t.headings = headings({QStringLiteral("#"), QStringLiteral("Jugador"), QStringLiteral("Equipo"),
                               QStringLiteral("Cantidad")},
                              3);
        t.headings[0].cls = QStringLiteral("n");
        for (; r < l.size() && l.text(r, QStringLiteral("EnCasillado")) == category; ++r)
            t.rows.push_back(
                {num(l.text(r, QStringLiteral("Rank"))),
                 txt(playerName(d, minorsFull, l.text(r, QStringLiteral("Cod_Jugador")),
                                l.text(r, QStringLiteral("Jugador")))),
                 team(d, l.text(r, QStringLiteral("Cod_Equipo")), l.text(r, QStringLiteral("Equipo"))),
                 num(l.text(r, QStringLiteral("Cantidad")))});
        page << t.html();
    }
    return page.bytes();
}

QString day(const QVariant& v) {
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QByteArray resultsPage(const SiteData& d) {
    Page page(d, QStringLiteral("resultados.html"), QStringLiteral("Resultados"));
    const Rows& r = d.resultados;
    // Returns early: without results there is no table and no footnote.
    if (!r.size()) {
        page << empty(QStringLiteral("Todavía no hay juegos en esta serie."));
        return page.bytes();
    }
    Table t;
    t.headings = headings({QStringLiteral("ID. #"), QStringLiteral("Fecha"), QStringLiteral("Ganador"),
                           QStringLiteral("Res."), QStringLiteral("Perdedor"), QStringLiteral("*"),
                           QStringLiteral("Nota")},
                          7);
    for (int i = 0; i < r.size(); ++i) {
        const int n = r.value(i, QStringLiteral("NumJuego")).toInt();
        // The game number links to its box score page, which sitePages writes for every game in
        // juegos, read one per result row. The cell is built by hand because it holds the link
        // markup around the number.
        t.rows.push_back({{QStringLiteral("<a href=\"%1\">%2</a>").arg(gameFile(n)).arg(n), {}},
                          txt(day(r.value(i, QStringLiteral("Fecha")))),
                          txt(r.text(i, QStringLiteral("Ganador"))),
                          txt(r.text(i, QStringLiteral("Resultado"))),
                          txt(r.text(i, QStringLiteral("Perdedor"))),
                          txt(r.text(i, QStringLiteral("FortFiet"))),
                          txt(r.text(i, QStringLiteral("Nota")))});
    }
    page << t.html() << empty(QStringLiteral("* FortFiet. Pulse el número del juego para ver su BoxScore."));
    return page.bytes();
}

// One section of a club's box score, batting or pitching, with its totals: the report's columns and numbers.
QString boxSection(const SiteData& d, bool minorsFull, const Rows& b, int from, int to, bool pitching) {
    // Matches a pitching decision at the end of the name, such as " G(3-1)", " P(2-4)" or "
    // JS(5)". It is cut off before the name is shortened and put back after, so for a minor "Pedro
    // Gomez G(3-1)" becomes "Pedro G. G(3-1)".
    static const QRegularExpression decision(QStringLiteral("\\s+(G|P)\\(\\d+-\\d+\\)$|\\s+JS\\(\\d+\\)$"));
    std::vector<competition::BoxColumn> columns;
    // Pitching sections keep only the columns with a pitching label, while batting sections keep
    // all of them.
    for (const competition::BoxColumn& c : competition::boxScoreColumns())
        if (!pitching || !c.picheo.isEmpty())
            columns.push_back(c);
    Table t;
    t.headings.push_back(txt(pitching ? QStringLiteral("Picheo") : QStringLiteral("Bateo")));
    t.totals.push_back(txt(QStringLiteral("Totales")));
    for (const competition::BoxColumn& c : columns)
        t.headings.push_back(num(pitching ? c.picheo : c.bateo));
    QVector<double> sums(int(columns.size()));
    for (int r = from; r < to; ++r) {
        const QString name = b.text(r, QStringLiteral("NombreJugador"));
        const QRegularExpressionMatch m = decision.match(name);
        const QString shown = playerName(d, minorsFull, b.text(r, QStringLiteral("Cod_Jug")),
                                         m.hasMatch() ? name.left(m.capturedStart()) : name) +
                              (m.hasMatch() ? m.captured(0) : QString());
        QVector<Cell> row{txt(shown)};
        for (size_t c = 0; c < columns.size(); ++c) {
            const QVariant v = b.value(r, columns[c].field);
            row.push_back(num(competition::boxScoreNumber(v)));
            sums[int(c)] += v.toDouble();
        }
        t.rows.push_back(row);
    }
    // The Prom column is an average, so its total cell is left blank instead of showing a sum of
    // averages.
    for (size_t c = 0; c < columns.size(); ++c)
        t.totals.push_back(num(columns[c].field == QLatin1String("Prom")
                                   ? QString()
                                   : competition::boxScoreNumber(sums[int(c)])));
    return t.html();
}

QByteArray gamePage(const SiteData& d, bool minorsFull, const Game& g) {
    Page page(d, gameFile(g.numJuego), QStringLiteral("BoxScore del Juego ID.%1").arg(g.numJuego));
    const Rows& h = g.heading;
    page << QStringLiteral("<p>%1</p>\n").arg(esc(h.text(0, QStringLiteral("Encabezado"))));
    // The line score has as many inning columns as the highest INNING in the scoreboard rows, and
    // an inning with no row shows a blank cell.
    int innings = 0;
    for (int r = 0; r < g.pizarra.size(); ++r)
        innings = qMax(innings, g.pizarra.value(r, QStringLiteral("INNING")).toInt());
    Table line;
    line.headings.push_back(txt(QStringLiteral("Equipo")));
    for (int i = 1; i <= innings; ++i)
        line.headings.push_back(num(QString::number(i)));
    line.headings.push_back(num(QStringLiteral("C")));
    const auto clubRow = [&](const QString& codeField, const QString& nameField, const QString& runsField,
                             const QString& totalField) {
        QVector<Cell> row{team(d, h.text(0, codeField), h.text(0, nameField))};
        QVector<QString> runs(innings);
        for (int r = 0; r < g.pizarra.size(); ++r) {
            const int inning = g.pizarra.value(r, QStringLiteral("INNING")).toInt();
            // Innings below 1 are skipped, and none exceeds the maximum found above, so runs stays
            // within range.
            if (inning >= 1 && inning <= innings)
                runs[inning - 1] = g.pizarra.text(r, runsField);
        }
        for (const QString& rr : runs)
            row.push_back(num(rr));
        // The total C comes from the heading's runs field, not from summing the innings.
        row.push_back(num(h.text(0, totalField)));
        line.rows.push_back(row);
    };
    clubRow(QStringLiteral("CodigoVis"), QStringLiteral("EquipoVisitante"), QStringLiteral("Car_Vis"),
            QStringLiteral("CarVis"));
    clubRow(QStringLiteral("CodigoHom"), QStringLiteral("EquipoHomeClub"), QStringLiteral("Car_Hom"),
            QStringLiteral("CarHom"));
    page << line.html();

    const Rows& b = g.boxscore;
    if (!b.size())
        page << empty(QStringLiteral("El juego no tiene líneas de jugadores."));
    // Rows are grouped by club (Vis_Hom) and, within a club, by consecutive runs of the same
    // Bateo_Vis_Hom section. Each run becomes one boxSection table with its own totals, and r
    // advances only by jumping to end.
    for (int r = 0; r < b.size();) {
        const QString club = b.text(r, QStringLiteral("Vis_Hom"));
        // The heading uses the Equipo of the group's first row.
        page << QStringLiteral("<h2>%1</h2>\n").arg(esc(b.text(r, QStringLiteral("Equipo"))));
        while (r < b.size() && b.text(r, QStringLiteral("Vis_Hom")) == club) {
            const QString section = b.text(r, QStringLiteral("Bateo_Vis_Hom"));
            int end = r;
            while (end < b.size() && b.text(end, QStringLiteral("Vis_Hom")) == club &&
                   b.text(end, QStringLiteral("Bateo_Vis_Hom")) == section)
                ++end;
            // Only a section named Picheo, ignoring surrounding spaces, is rendered with the
            // pitching columns; any other is batting.
            page << boxSection(d, minorsFull, b, r, end, section.trimmed() == QLatin1String("Picheo"));
            r = end;
        }
    }
    page << QStringLiteral("<p><a href=\"resultados.html\">Volver a los resultados</a></p>\n");
    return page.bytes();
}

QByteArray calendarPage(const SiteData& d) {
    Page page(d, QStringLiteral("calendario.html"), QStringLiteral("Calendario"));
    // The link points to the series feed that buildSite writes beside the pages.
    page << QStringLiteral("<p><a href=\"calendario.ics\">Añadir el calendario al teléfono (.ics)</a></p>\n");
    const Rows& c = d.calendario;
    if (!c.size()) {
        page << empty(QStringLiteral("La serie no tiene juegos en el calendario."));
        return page.bytes();
    }
    Table t;
    t.headings = headings({QStringLiteral("Fecha"), QStringLiteral("Hora"), QStringLiteral("Visitante"),
                           QStringLiteral("Home Club"), QStringLiteral("Estadio"), QStringLiteral("Estado"),
                           QStringLiteral("Nota")},
                          7);
    for (int r = 0; r < c.size(); ++r) {
        t.rows.push_back(
            {txt(c.text(r, QStringLiteral("fecha_completa"))),
             txt(schedule::horaCorta(c.value(r, QStringLiteral("Hora")))),
             team(d, c.text(r, QStringLiteral("Cod_Vis")), c.text(r, QStringLiteral("Visitante"))),
             team(d, c.text(r, QStringLiteral("Cod_Hom")), c.text(r, QStringLiteral("HomeClub"))),
             txt(c.text(r, QStringLiteral("Estadio"))), txt(c.text(r, QStringLiteral("Estatus"))),
             txt(c.text(r, QStringLiteral("Nota")))});
        // One class per row keeps rowClasses aligned with rows, and tr.suspendido greys out and
        // strikes through a suspended game's row.
        t.rowClasses.push_back(
            c.value(r, QStringLiteral("Suspendido")).toInt() == 1 ? QStringLiteral("suspendido") : QString());
    }
    page << t.html();
    return page.bytes();
}

QByteArray indexPage(const SiteData& d, const QVector<TeamFeed>& feeds) {
    // The index takes the series description as its title.
    Page page(d, QStringLiteral("index.html"), d.descripcionSerie);
    page << QStringLiteral("<ul class=\"menu\">\n");
    for (const PageLink& l : menu)
        if (l.file != indexName)
            page << QStringLiteral("<li><a href=\"%1\">%2</a></li>\n").arg(l.file, esc(l.caption));
    page << QStringLiteral("</ul>\n");
    // resultados is newest first, so row 0 gives the latest result's date.
    if (d.resultados.size())
        page << empty(QStringLiteral("Resultados hasta el %1.")
                          .arg(day(d.resultados.value(0, QStringLiteral("Fecha")))));
    page << QStringLiteral("<h2>Calendarios para el teléfono</h2>\n<ul>\n"
                           "<li><a href=\"calendario.ics\">Todos los juegos de la serie</a></li>\n");
    // The team feeds arrive in the order buildSite gives them, and the series feed link is always
    // first.
    for (const TeamFeed& f : feeds)
        page << QStringLiteral("<li><a href=\"%1\">%2</a></li>\n").arg(esc(f.file), esc(f.team));
    page << QStringLiteral("</ul>\n");
    return page.bytes();
}

} // namespace

std::map<QString, QByteArray> sitePages(const SiteData& data, bool minorsFull,
                                        const QVector<TeamFeed>& feeds) {
    // Keys are the names that the navigation, the results links and the index point to, with game
    // pages added last, one per Game.
    std::map<QString, QByteArray> files;
    // The style sheet is stored as the raw string's bytes, while the pages come as UTF-8 from
    // Page::bytes.
    files[QStringLiteral("estilo.css")] = QByteArray(styleSheet);
    files[indexName] = indexPage(data, feeds);
    files[QStringLiteral("posiciones.html")] = standingsPage(data);
    files[QStringLiteral("lideres.html")] = leadersPage(data, minorsFull);
    files[QStringLiteral("resultados.html")] = resultsPage(data);
    files[QStringLiteral("calendario.html")] = calendarPage(data);
    for (const Game& g : data.juegos)
        files[gameFile(g.numJuego)] = gamePage(data, minorsFull, g);
    return files;
}

} // namespace site
