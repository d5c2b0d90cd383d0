#include "stats/StatsData.h"

#include "login/DataModulo.h"

namespace stats {

QVector<db::GridColumn> columnasBateo() {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // "AP" shows the plate appearances and "VB" the at-bats, as the team report prints them.
    QVector<db::GridColumn> columns{{QStringLiteral("Nombre1"), QStringLiteral("Jugador")},
                                    {QStringLiteral("J"), QStringLiteral("J"), right},
                                    {QStringLiteral("VB"), QStringLiteral("AP"), right},
                                    {QStringLiteral("AB"), QStringLiteral("VB"), right}};
    for (const char* f : {"HITS", "H1", "H2", "H3", "HR", "CA", "CE", "TB", "BB", "DB", "SAC", "BR", "K",
                          "AVG", "OBP", "SLG", "Codigo"})
        columns.push_back({QString::fromLatin1(f), QString::fromLatin1(f), right});
    return columns;
}

QVector<db::GridColumn> columnasPicheo() {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    QVector<db::GridColumn> columns{{QStringLiteral("Nombre1"), QStringLiteral("Jugador")}};
    const QList<QPair<const char*, const char*>> rest{
        {"G1", "J"},    {"IP1", "IP"},       {"TBF1", "TBE"},      {"TAB1", "TBA"}, {"H1", "H"},
        {"R1", "C"},    {"ER1", "CL"},       {"HR1", "HR"},        {"BB1", "BB"},   {"K1", "K"},
        {"HP1", "DB"},  {"ERA", "EFE"},      {"OPPAVG", "OPPAVG"}, {"W1", "G"},     {"L1", "P"},
        {"PCT", "PCT"}, {"Codigo", "Codigo"}};
    for (const auto& [field, heading] : rest)
        columns.push_back({QString::fromLatin1(field), QString::fromLatin1(heading), right});
    return columns;
}

StatsData::StatsData(TDMtablas& dm) : dm_(dm) {
    QryCategoriasLiga.setSql(sqlCategoriasLiga());
    QryYears.setSql(sqlYears());
    QrySeries.setSql(sqlSeries());
    QryEst_YearBATEO.setSql(sqlBateo(Vista::Ano));
    QryEst_SerieBATEO.setSql(sqlBateo(Vista::Serie));
    QryEst_YearPICHEO.setSql(sqlPicheo(Vista::Ano));
    QryEst_SeriePICHEO.setSql(sqlPicheo(Vista::Serie));
}

void StatsData::reload(db::Query& q, const QList<QPair<QString, QVariant>>& params) {
    dm_.onLeague(q);
    q.close();
    for (const auto& [name, value] : params)
        q.setParam(name, value);
    q.open();
}

QStringList StatsData::categorias() {
    dm_.onLeague(QryCategoriasLiga);
    if (!QryCategoriasLiga.isOpen())
        QryCategoriasLiga.open();
    QStringList texts;
    for (QryCategoriasLiga.first(); !QryCategoriasLiga.eof(); QryCategoriasLiga.next())
        texts << textoCategoria(QryCategoriasLiga.text(QStringLiteral("Codigo")),
                                QryCategoriasLiga.text(QStringLiteral("Descripcion")));
    QryCategoriasLiga.first();
    return texts;
}

void StatsData::recargarYears() {
    reload(QryYears, {});
}

void StatsData::recargarSeries(const QString& year) {
    reload(QrySeries, {{QStringLiteral("Xyear"), year}});
}

Seleccion StatsData::seleccion(int categoria, const QString& year, const QString& serie) {
    Seleccion s;
    s.categoria = categoria;
    s.vista = serie.isEmpty() ? Vista::Ano : Vista::Serie;
    s.year = serie.isEmpty() ? year : serie.left(4);
    s.serie = serie;
    s.innings = innings();
    const QString code = QStringLiteral("%1").arg(categoria, 2, 10, QLatin1Char('0'));
    for (const QString& text : categorias())
        if (text.startsWith(code + QLatin1Char(' ')))
            s.textoCategoria = text;
    if (!serie.isEmpty()) {
        recargarSeries(s.year);
        if (QrySeries.locate(QStringLiteral("Serie"), serie))
            s.descripcionSerie = descripcionSerieActual();
    }
    return s;
}

int StatsData::innings() const {
    return dm_.QryDatosLiga.asInt(QStringLiteral("Innings_EFE"));
}

void StatsData::calcular(const Seleccion& s, bool setCategoria) {
    const bool porAno = s.vista == Vista::Ano;
    const QString periodo = porAno ? QStringLiteral("Xyear") : QStringLiteral("Xserie");
    const QVariant valor = porAno ? s.year : s.serie;
    QList<QPair<QString, QVariant>> bateoParams{{periodo, valor}};
    QList<QPair<QString, QVariant>> picheoParams{{periodo, valor}, {QStringLiteral("xInnings"), s.innings}};
    if (setCategoria) {
        bateoParams.append({QStringLiteral("Xcategoria"), s.categoria});
        picheoParams.append({QStringLiteral("Xcategoria"), s.categoria});
    }
    reload(bateo(s.vista), bateoParams);
    reload(picheo(s.vista), picheoParams);
}

} // namespace stats
