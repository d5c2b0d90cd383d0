/*
 * Reads a league's lookup lists (categories, the series of a year, the divisions and teams of a
 * category) and checks a user's choice against them. Each list method runs its SQL on the league's
 * connection through leer and turns two-column rows into small structs with lista. Each
 * single-item check reads the whole list again and searches it with buscar, throwing
 * SelectionError with a readable message when nothing matches. Nothing is cached, so every call
 * sees the database as it is at that moment. seleccion and comprobada are built on categoria, year
 * and serie.
 */
#include "league/Lookup.h"

#include "platform/db/Query.h"

#include <algorithm>

namespace league {

namespace {

db::Query::Rows leer(const login::LeagueContext& league, const QStringList& sql,
                     const db::Query::Params& params) {
    // Binds each named parameter, then reads every row through the connection that league.league()
    // returns.
    db::Query q;
    q.setSql(sql);
    for (const auto& [name, value] : params)
        q.setParam(name, value);
    return q.read(league.league());
}

// Each row as a T, made of its two columns.
template <typename T> QVector<T> lista(const db::Query::Rows& rows) {
    QVector<T> list;
    list.reserve(rows.rows.size());
    for (const QVector<QVariant>& row : rows.rows)
        list.push_back({row.value(0).value<decltype(T::codigo)>(), row.value(1).toString()});
    return list;
}

template <typename T, typename C> const T* buscar(const QVector<T>& list, const C& codigo) {
    // Linear search by codigo that returns the first match or nullptr. The pointer points into
    // list, so callers copy the item while the list is still alive.
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const T& item) { return item.codigo == codigo; });
    return it == list.end() ? nullptr : &*it;
}

} // namespace

QString textoCategoria(const Categoria& categoria) {
    // The code is zero-padded to two digits: 3 and 'Juvenil' give '03 Juvenil', while 123 stays
    // '123'.
    return QStringLiteral("%1 %2").arg(categoria.codigo, 2, 10, QLatin1Char('0')).arg(categoria.descripcion);
}

QString captionCategoria(const QString& descripcion) {
    // A description of 25 characters becomes a space followed by its first 19 characters.
    return QLatin1Char(' ') + descripcion.left(19);
}

int categoriaNumero(const QString& tecleado) {
    // Only the first two characters are trimmed and parsed: '01 Juvenil' gives 1, '12345' gives
    // 12, and '3X' throws.
    const QString code = tecleado.left(2).trimmed();
    bool ok = false;
    const int value = code.toInt(&ok);
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("'%1' no es un valor entero valido").arg(tecleado.left(2)).toStdString());
    return value;
}

QStringList sqlYears() {
    // The year is the first four characters of a series code, so '2022-01' counts for 2022;
    // sqlSeries filters :Xyear on the same four characters.
    return {QStringLiteral("Select DISTINCT  SUBSTRING(Series.Codigo, 1, 4) as year from Series"),
            QStringLiteral("ORDER BY SUBSTRING(Series.Codigo, 1, 4) Desc")};
}

QStringList sqlSeries() {
    return {QStringLiteral("Select DISTINCT  Series.Codigo as Serie,"),
            QStringLiteral("                 Series.Descripcion"), QStringLiteral("from Series"),
            QStringLiteral("Where SUBSTRING(Series.Codigo, 1, 4) =:Xyear"),
            QStringLiteral("ORDER BY Series.Codigo desc")};
}

QVector<Categoria> Lookup::categorias() const {
    return lista<Categoria>(
        leer(league_, {QStringLiteral("Select Codigo, Descripcion from CATEGORIAS order by Codigo")}, {}));
}

QVector<Serie> Lookup::series(const QString& year) const {
    return lista<Serie>(leer(league_, sqlSeries(), {{QStringLiteral("Xyear"), year}}));
}

QVector<Division> Lookup::divisiones(int categoria) const {
    return lista<Division>(leer(league_,
                                {QStringLiteral("Select Codigo, Descripcion from Divisiones"),
                                 QStringLiteral("Where Categoria =:Xcategoria order by Codigo")},
                                {{QStringLiteral("Xcategoria"), categoria}}));
}

QVector<Equipo> Lookup::equipos(int categoria) const {
    return lista<Equipo>(leer(league_,
                              {QStringLiteral("Select Codigo, Nombre from Equipos"),
                               QStringLiteral("Where Cod_Categoria =:Xcategoria order by Codigo")},
                              {{QStringLiteral("Xcategoria"), categoria}}));
}

Categoria Lookup::categoria(int codigo) const {
    const QVector<Categoria> list = categorias();
    if (const Categoria* c = buscar(list, codigo))
        return *c;
    throw SelectionError(QStringLiteral("La categoria %1 no existe en esta liga.").arg(codigo));
}

Serie Lookup::serie(const QString& codigo) const {
    // Only the series of the year that the code begins with are read, so a code is found only if
    // its first four characters are its series' year.
    const QVector<Serie> list = series(codigo.left(4));
    if (const Serie* s = buscar(list, codigo))
        return *s;
    throw SelectionError(QStringLiteral("La serie %1 no existe en esta liga.").arg(codigo));
}

void Lookup::year(const QString& year) const {
    // Checks only that the year has at least one series; the list that was read is discarded.
    if (series(year).isEmpty())
        throw SelectionError(QStringLiteral("El año %1 no tiene series en esta liga.").arg(year));
}

Division Lookup::division(int categoria, int codigo) const {
    const QVector<Division> list = divisiones(categoria);
    if (const Division* d = buscar(list, codigo))
        return *d;
    throw SelectionError(
        QStringLiteral("La division %1 no existe en la categoria %2.").arg(codigo).arg(categoria));
}

void Lookup::equipo(const QString& codigo) const {
    // Unlike the two-argument overload, this asks the server for that one code in any category and
    // returns nothing.
    const db::Query::Rows rows =
        leer(league_, {QStringLiteral("Select Codigo from Equipos Where Codigo =:Xequipo")},
             {{QStringLiteral("Xequipo"), codigo}});
    if (rows.rows.isEmpty())
        throw SelectionError(QStringLiteral("El equipo %1 no existe en esta liga.").arg(codigo));
}

Equipo Lookup::equipo(int categoria, const QString& codigo) const {
    const QVector<Equipo> list = equipos(categoria);
    if (const Equipo* e = buscar(list, codigo))
        return *e;
    throw SelectionError(
        QStringLiteral("El equipo %1 no existe en la categoria %2.").arg(codigo).arg(categoria));
}

Seleccion Lookup::seleccion(int codigoCategoria, const QString& year, const QString& codigoSerie) const {
    // The category is checked first, so a bad category is reported even when the period is also
    // wrong.
    const Categoria c = categoria(codigoCategoria);
    Seleccion s;
    s.categoria = c.codigo;
    s.descripcionCategoria = c.descripcion;
    s.vista = codigoSerie.isEmpty() ? Vista::Ano : Vista::Serie;
    if (codigoSerie.isEmpty()) {
        this->year(year);
        s.year = year;
        return s;
    }
    // With a series code, the year argument is ignored and taken from the code: series '2022-01'
    // gives year '2022'.
    const Serie serie = this->serie(codigoSerie);
    s.year = serie.codigo.left(4);
    s.serie = serie.codigo;
    s.descripcionSerie = serie.descripcion;
    return s;
}

Seleccion Lookup::comprobada(const Seleccion& elegida) const {
    // A selection by year passes an empty series, so seleccion checks the year. Only the category
    // description and the period fields are replaced; every other field of elegida is kept as
    // chosen.
    const Seleccion s =
        seleccion(elegida.categoria, elegida.year, elegida.porAno() ? QString() : elegida.serie);
    Seleccion c = elegida;
    c.descripcionCategoria = s.descripcionCategoria;
    c.vista = s.vista;
    c.year = s.year;
    c.serie = s.serie;
    c.descripcionSerie = s.descripcionSerie;
    return c;
}

} // namespace league
