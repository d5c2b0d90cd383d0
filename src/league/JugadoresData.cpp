/*
 * Holds the SQL and data logic behind the Jugadores page. JugadoresData owns three queries built
 * from the sql* functions, and each load first sets the league's connection, then opens or reopens
 * its query with bound parameters. cargarTodos also builds claves_, one folded search key per row
 * of the full list, and coincide and buscar match against those keys. The keys and the query rows
 * must stay in step, and cerrar clears both. The free functions give the day-by-day grid its
 * columns and cell text, and give its PDF a title, a copied form and the writer exportarDiaXdia.
 */
#include "league/JugadoresData.h"

#include "platform/export/GridPdf.h"
#include "platform/jobs/Progress.h"

#include <QFileInfo>

#include "league/Edad.h"

namespace league {

namespace {

// The CASE columns shared by the full list and the record.
QStringList columnasEstatusTiraBatea() {
    // Only a status of 'A' reads Activo; any other code, NULL included, reads Inactivo. Every
    // generated line ends with a comma, so the caller must follow it with another column before
    // FROM.
    QStringList lines{QStringLiteral("CASE"), QStringLiteral("when Status = 'A' then 'Activo'"),
                      QStringLiteral("else 'Inactivo'"), QStringLiteral("END as Estatus,")};
    for (const QString& column : {QStringLiteral("Tira"), QStringLiteral("Batea")})
        lines << QStringLiteral("CASE") << QStringLiteral("when %1 = 'D' then 'Derecha'").arg(column)
              << QStringLiteral("when %1 = 'I' then 'Izquierda'").arg(column)
              << QStringLiteral("when %1 = 'A' then 'Ambas Manos'").arg(column) << QStringLiteral("else ''")
              << QStringLiteral("END as %1,").arg(column);
    return lines;
}

// These are the three rate columns that textoDiaXdia prints with two decimals.
bool esTasa(const QString& field) {
    return field == QLatin1String("AVG") || field == QLatin1String("OBP") || field == QLatin1String("SLG");
}

} // namespace

// Here the name reads "Nombre Apellidos", while sqlJugador uses a comma; the search keys are built
// from this form. The left join keeps players without a team, whose NombreEquipo is then NULL.
QStringList sqlJugadoresTODOS() {
    return QStringList{QStringLiteral("Select Jugadores.Codigo,Jugadores.Fecha_Nac,Jugadores.Cod_Equipo,"
                                      "concat( Jugadores.Nombre,' ',Jugadores.Apellidos) as Nombre,")} +
           columnasEstatusTiraBatea() +
           QStringList{QStringLiteral("Equipos.Nombre as NombreEquipo"), QStringLiteral("FROM Jugadores"),
                       QStringLiteral("Left JOIN Equipos on Equipos.Codigo = Jugadores.Cod_Equipo"),
                       QStringLiteral("order by Jugadores.Apellidos,Jugadores.Nombre")};
}

// Adds Posicion, plus Categoria through the team's category. Both left joins leave Categoria NULL
// when the team or its category is missing.
QStringList sqlJugador() {
    return QStringList{
               QStringLiteral("Select Jugadores.Codigo,Jugadores.Fecha_Nac,Jugadores.Cod_Equipo,"
                              "concat( Jugadores.Nombre,', ',Jugadores.Apellidos) as Nombre,Posicion,")} +
           columnasEstatusTiraBatea() +
           QStringList{QStringLiteral("Equipos.Nombre as NombreEquipo,"),
                       QStringLiteral("CATEGORIAS.Descripcion AS Categoria"),
                       QStringLiteral("FROM Jugadores"),
                       QStringLiteral("Left JOIN Equipos on Equipos.Codigo = Jugadores.Cod_Equipo"),
                       QStringLiteral("LEFT  JOIN CATEGORIAS ON CATEGORIAS.Codigo = Equipos.Cod_Categoria"),
                       QStringLiteral("Where Jugadores.Codigo =:XcodigoJugador"),
                       QStringLiteral("order by Jugadores.Apellidos,Jugadores.Nombre")};
}

// Xfecha2 is the day after "Hasta": a game stored at any time of the "Hasta" day is in the range.
QStringList sqlDiaXdia() {
    // H1 is derived as hits minus doubles, triples and homers, so 5 hits with one H2 and one HR
    // gives 3. The rates are thousandths rounded in SQL: H 3 over AB 10 gives AVG 300. OBP with H
    // 3, BB 2, HB 0, SF 0 is 5/12*1000, which rounds to 417.
    return {QStringLiteral("Select   "),
            QStringLiteral("BattersHISTORIAL.Fecha,"),
            QStringLiteral("CONCAT(Jugadores.Apellidos,', ',Jugadores.Nombre) as Nombre1,ligas.Iniciales as "
                           "Liga1,TipoJuego,Jugadores.Codigo,"),
            QStringLiteral("left(BattersHISTORIAL.CodigoTorneo,4) as Year,"),
            QStringLiteral("(G) as J,"),
            QStringLiteral("(PA) as VB,"),
            QStringLiteral("(AB) AS AB,"),
            QStringLiteral("(R) AS CA,"),
            QStringLiteral("(H) AS HITS,"),
            QStringLiteral("(TB) AS TB,"),
            QStringLiteral("(H) - (H2+H3+HR) AS H1,"),
            QStringLiteral("(H2) AS H2,"),
            QStringLiteral("(H3) AS H3,"),
            QStringLiteral("(HR) AS HR,"),
            QStringLiteral("(RBI) AS CE,"),
            QStringLiteral("(SF) AS SAC,"),
            QStringLiteral("(HB) AS DB,"),
            QStringLiteral("(BB) AS BB,"),
            QStringLiteral("(K) AS K,"),
            QStringLiteral("(SB) AS BR,"),
            QStringLiteral("round((((H)/(AB))*1000)) AS AVG,"),
            QStringLiteral("round(((H)+(BB)+(HB)) / ((AB)+(BB)+(HB)+(SF))*1000) as OBP,"),
            QStringLiteral("round(((TB)/(AB))*1000) AS SLG"),
            QStringLiteral("From BattersHISTORIAL"),
            QStringLiteral("INNER JOIN Jugadores on Jugadores.Codigo = BattersHISTORIAL.Player"),
            QStringLiteral("INNER JOIN Ligas_Liga ligas on ligas.CodigoLiga = Jugadores.CodigoLiga"),
            QStringLiteral("Where  BattersHISTORIAL.Player =:Xplayer"),
            QStringLiteral("and Fecha >=:Xfecha1 and Fecha <:Xfecha2"),
            QStringLiteral("order by BattersHISTORIAL.Fecha")};
}

// NFKD splits accented letters into a base letter plus combining marks. Those marks are then
// dropped, and case folding finishes the key, so "ÁLVAREZ" becomes "alvarez".
QString claveBusqueda(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    return folded.toCaseFolded();
}

// Only Fecha and these 18 fields become columns, so J, Nombre1, Liga1, Year and Codigo stay
// hidden. The numbers are right-aligned, while Fecha keeps the default alignment.
QVector<db::GridColumn> columnasDiaXdia() {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    QVector<db::GridColumn> columns{{QStringLiteral("Fecha"), QStringLiteral("Fecha")}};
    for (const char* f : {"VB", "AB", "HITS", "H1", "H2", "H3", "HR", "CA", "CE", "TB", "BB", "DB", "SAC",
                          "BR", "K", "AVG", "OBP", "SLG"})
        columns.push_back({QString::fromLatin1(f), QString::fromLatin1(f), right});
    return columns;
}

// A NULL or invalid rate falls through to the query's display text. Any other rate prints with two
// decimals, so 300 becomes "300.00".
QString textoDiaXdia(const QString& field, const QVariant& value) {
    if (esTasa(field) && !value.isNull() && value.isValid())
        return QString::number(value.toDouble(), 'f', 2);
    return db::Query::displayText(value);
}

// The added space and the literal's own leading space put two spaces after the name. With an empty
// name the title starts with two spaces.
QString tituloDiaXdia(const QString& nombre1) {
    return nombre1 + QLatin1Char(' ') + QStringLiteral(" ( Numeritos BATEO Dia por Dia)") +
           QStringLiteral(".PDF");
}

// Copies the given columns' values through exporting::gridValues and pairs them with the page
// settings. The result is what crosses to the job.
DiaXdiaPdf copiaDiaXdia(const QAbstractItemModel& grid, const QList<int>& columnas, const QString& nombre1,
                        const config::Settings& settings) {
    return {exporting::gridValues(grid, columnas),
            {tituloDiaXdia(nombre1), settings.contactLine, settings.maker}};
}

// Runs on whichever thread calls it. It reports its step to jobs::current(), then writes from a
// model rebuilt over the copied values.
void exportarDiaXdia(const DiaXdiaPdf& copia, const QString& path) {
    jobs::current().step(QStringLiteral("Exportando %1").arg(QFileInfo(path).fileName()));
    const exporting::GridValuesModel model(copia.grid);
    exporting::writeGridPdf(model, model.columns(), copia.pdf, path);
}

// Edad is a calculated field. After each read, the callback computes it from Fecha_Nac and dia(),
// so a fixed hoy gives the age on that day. The callback captures this object.
JugadoresData::JugadoresData() {
    QryJugadoresTODOS.setSql(sqlJugadoresTODOS());
    QryJugador.setSql(sqlJugador());
    QryDiaXdia.setSql(sqlDiaXdia());
    QryJugador.addCalcField(QStringLiteral("Edad"));
    QryJugador.calcFields = [this](db::Query& q) {
        q.setCalcValue(QStringLiteral("Edad"),
                       textoEdad(edad(q.value(QStringLiteral("Fecha_Nac")).toDate(), dia())));
    };
}

void JugadoresData::cargarTodos(const login::LeagueContext& league) {
    // Once the list is open, it and its keys are kept; only cerrar allows a new read.
    if (QryJugadoresTODOS.isOpen())
        return;
    QryJugadoresTODOS.setConnection(league.connection);
    QryJugadoresTODOS.open();
    claves_.clear();
    // Builds one key per row, in row order. Name, code and team are joined with newlines, so a
    // typed text without a line break cannot match across two fields.
    for (int r = 0; r < QryJugadoresTODOS.recordCount(); ++r)
        claves_ << claveBusqueda(
            QryJugadoresTODOS.value(r, QStringLiteral("Nombre")).toString() + QLatin1Char('\n') +
            QryJugadoresTODOS.value(r, QStringLiteral("Codigo")).toString() + QLatin1Char('\n') +
            QryJugadoresTODOS.value(r, QStringLiteral("NombreEquipo")).toString());
}

void JugadoresData::abrirJugador(const login::LeagueContext& league, const QString& codigo) {
    QryJugador.setConnection(league.connection);
    QryJugador.reopen({{QStringLiteral("XcodigoJugador"), codigo}});
}

void JugadoresData::cargarDiaXdia(const login::LeagueContext& league, const QString& codigo,
                                  const QDate& desde, const QDate& hasta) {
    // Dates are bound as yyyy-MM-dd text. Xfecha2 is the day after hasta, so Hasta on the 9th
    // binds the 10th and keeps every time on the 9th.
    const auto dia = [](const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
    QryDiaXdia.setConnection(league.connection);
    QryDiaXdia.reopen({{QStringLiteral("Xplayer"), codigo},
                       {QStringLiteral("Xfecha1"), dia(desde)},
                       {QStringLiteral("Xfecha2"), dia(hasta.addDays(1))}});
}

// Closes all three queries and drops the keys, so coincide answers false until cargarTodos runs
// again.
void JugadoresData::cerrar() {
    for (db::Query* q : {&QryJugadoresTODOS, &QryJugador, &QryDiaXdia})
        q->close();
    claves_.clear();
}

QString JugadoresData::jugadorActual() const {
    return QryJugador.isOpen() && !QryJugador.isEmpty() ? QryJugador.text(QStringLiteral("Codigo"))
                                                        : QString();
}

// Rows outside the key list never match. The text is trimmed and folded on every call, and an
// empty result matches every row.
bool JugadoresData::coincide(int row, const QString& texto) const {
    if (row < 0 || row >= claves_.size())
        return false;
    const QString buscado = claveBusqueda(texto.trimmed());
    return buscado.isEmpty() || claves_[row].contains(buscado);
}

// Returns matching rows in list order. The text is folded again for each row, through coincide.
QVector<int> JugadoresData::buscar(const QString& texto) const {
    QVector<int> rows;
    for (int r = 0; r < claves_.size(); ++r)
        if (coincide(r, texto))
            rows << r;
    return rows;
}

} // namespace league
