/*
 * Validates and stores calendar games, and keeps the state of the maintenance dialog apart from
 * its widgets. validarJuego gives the first refusal; grabarJuego repeats it before binding an
 * INSERT or UPDATE, and grabarYLeer puts that store and a reread of the series in one transaction.
 * CalendarioMant moves between browsing, adding and editing: agregar and editar fill registro_;
 * grabar (or aGrabar, consultaJuegos and grabado when the store runs on another connection) stores
 * it and reopens Tcalendario on the rows read back; cancelar and cerrar drop it. abrir must come
 * first, as it sets the connection that the later reads and stores use.
 */
#include "schedule/CalendarMaintenance.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "schedule/CalendarData.h"
#include "schedule/ScheduleQueries.h"

namespace schedule {

namespace {

// Empty texts are stored as NULL, as the columns hold them when nothing was written.
QVariant textOrNull(const QString& text) {
    // The NULL keeps the string type, so the parameter is bound as a typed NULL rather than an
    // invalid variant.
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

} // namespace

QString validarJuego(const JuegoCalendario& j) {
    // Only the first failing check's message is returned, so the order of the checks decides which
    // one the user reads.
    if (j.serie.isEmpty())
        return QStringLiteral("Seleccione una Serie, por Favor.!!");
    if (!j.fecha.isValid())
        return QStringLiteral("Indique la fecha del juego.");
    if (!j.hora.isValid())
        return QStringLiteral("Indique la hora del juego.");
    // Team codes are trimmed for this emptiness test only; the codes bound later keep any spaces.
    if (j.codVis.trimmed().isEmpty())
        return QStringLiteral("Indique el equipo visitante.");
    if (j.codHom.trimmed().isEmpty())
        return QStringLiteral("Indique el equipo home club.");
    // The compare is exact, on the untrimmed codes.
    if (j.codVis == j.codHom)
        return QStringLiteral("El equipo visitante y el home club no pueden ser el mismo equipo.");
    // Both length messages are built before the loop; when both texts are too long, the stadium's
    // message is the one returned.
    for (const QString& problema : {textoLargo(QStringLiteral("El estadio"), j.estadio, MaxEstadio),
                                    textoLargo(QStringLiteral("La nota"), j.nota, MaxNota)})
        if (!problema.isEmpty())
            return problema;
    return {};
}

QVariant grabarJuego(db::Connection& connection, const JuegoCalendario& j) {
    // Validation runs again here, so a caller that skipped validarJuego still writes nothing; the
    // throw comes before any statement is prepared.
    if (const QString problema = validarJuego(j); !problema.isEmpty())
        throw ScheduleError(problema);
    // A null id is what marks a game as never stored; any id that is not null, even 0, takes the
    // UPDATE path.
    const bool nuevo = j.id.isNull();
    db::Query q(QStringLiteral("Tcalendario"));
    q.setConnection(&connection);
    q.setSql(nuevo ? sqlInsertaJuego() : sqlActualizaJuego());
    q.setParam(QStringLiteral("Xserie"), j.serie);
    q.setParam(QStringLiteral("Xfecha"), j.fecha);
    // The time is bound as HH:mm:ss text, the shape horaDe parses back when the row is read.
    q.setParam(QStringLiteral("Xhora"), j.hora.toString(QStringLiteral("HH:mm:ss")));
    q.setParam(QStringLiteral("Xcategoria"), j.categoria);
    q.setParam(QStringLiteral("Xcod_vis"), j.codVis);
    q.setParam(QStringLiteral("Xcod_hom"), j.codHom);
    q.setParam(QStringLiteral("Xestadio"), textOrNull(j.estadio));
    q.setParam(QStringLiteral("Xsuspendido"), j.suspendido ? 1 : 0);
    q.setParam(QStringLiteral("Xnota"), textOrNull(j.nota));
    // XID is bound only on the UPDATE path; a new game's ID is taken after the INSERT.
    if (!nuevo)
        q.setParam(QStringLiteral("XID"), j.id);
    q.exec();
    // A new game's ID comes from the insert just run; an edited game keeps the ID it was given.
    return nuevo ? q.lastInsertId() : j.id;
}

Grabado grabarYLeer(db::Connection& connection, const JuegoCalendario& juego, const db::Query& juegos) {
    // Any throw before commit() leaves the transaction uncommitted, so the store and the reread
    // succeed or fail together.
    db::Transaction work(connection);
    Grabado hecho;
    hecho.id = grabarJuego(connection, juego);
    // The read runs after the store inside the same transaction, so it already lists the game just
    // written.
    hecho.juegos = juegos.read(connection);
    work.commit();
    return hecho;
}

Botones ControlBotones(const QString& accion) {
    // Adding or editing enables save and cancel and disables new; any other text (Grabar, Cancelar
    // or an unknown one) gives the browsing set. Editar stays enabled in both sets.
    if (accion == QLatin1String("Agregar") || accion == QLatin1String("Editar"))
        return {true, true, true, false};
    return {false, false, true, true};
}

CalendarioMant::CalendarioMant() {
    Tcalendario.setSql(sqlCalendarioSerie());
}

void CalendarioMant::abrir(const login::LeagueContext& league, int categoria, const QString& serie) {
    // cerrar drops any game being edited and the previous series' rows before the new series is
    // read.
    cerrar();
    connection_ = league.connection;
    categoria_ = categoria;
    serie_ = serie;
    // The team lists follow the category, while the games are read by series alone: Tcalendario's
    // reopen binds only Xserie.
    equipos = league::Lookup(league).equipos(categoria);
    leerJuegos();
    Tcalendario.last();
}

void CalendarioMant::leerJuegos() {
    Tcalendario.setConnection(connection_);
    Tcalendario.reopen({{QStringLiteral("Xserie"), serie_}});
}

void CalendarioMant::cerrar() {
    estado_ = Estado::Navegando;
    registro_ = {};
    Tcalendario.close();
    equipos.clear();
}

JuegoCalendario CalendarioMant::actual() const {
    JuegoCalendario j;
    j.serie = serie_;
    j.categoria = categoria_;
    // With no row to read, the empty game still carries the series and category, so a game built
    // from it belongs to the open series.
    if (!Tcalendario.isOpen() || Tcalendario.isEmpty())
        return j;
    const db::Query& t = Tcalendario;
    j.id = t.value(QStringLiteral("ID"));
    j.serie = t.text(QStringLiteral("Serie"));
    j.categoria = t.asInt(QStringLiteral("Categoria"));
    j.fecha = t.value(QStringLiteral("Fecha")).toDate();
    j.hora = horaDe(t.value(QStringLiteral("Hora")));
    j.codVis = t.text(QStringLiteral("Cod_Vis"));
    j.codHom = t.text(QStringLiteral("Cod_Hom"));
    j.estadio = t.text(QStringLiteral("Estadio"));
    // Only 1 counts as suspended, as in the calendar grid.
    j.suspendido = t.asInt(QStringLiteral("Suspendido")) == 1;
    j.nota = t.text(QStringLiteral("Nota"));
    return j;
}

JuegoCalendario CalendarioMant::registro() const {
    return editando() ? registro_ : actual();
}

JuegoCalendario CalendarioMant::nuevo(const QDateTime& ahora) const {
    JuegoCalendario j;
    j.serie = serie_;
    j.categoria = categoria_;
    j.fecha = ahora.date();
    // Seconds and milliseconds are dropped: at 18:05:42 the new game starts at 18:05.
    j.hora = QTime(ahora.time().hour(), ahora.time().minute());
    j.suspendido = false;
    return j;
}

void CalendarioMant::agregar(const QDateTime& ahora) {
    registro_ = nuevo(ahora);
    estado_ = Estado::Agregando;
}

void CalendarioMant::editar(const QDateTime& ahora) {
    // A second call while adding or editing leaves registro_, and the id and series it holds,
    // untouched.
    if (editando())
        return;
    if (!Tcalendario.isOpen() || Tcalendario.isEmpty()) {
        agregar(ahora);
        return;
    }
    registro_ = actual();
    estado_ = Estado::Editando;
}

void CalendarioMant::grabar(const JuegoCalendario& juego) {
    if (!editando())
        return;
    // aGrabar takes id, series and category from registro_, so the editors' values cannot move the
    // game to another row or series.
    grabado(grabarYLeer(*connection_, aGrabar(juego), consultaJuegos()));
}

JuegoCalendario CalendarioMant::aGrabar(const JuegoCalendario& juego) const {
    JuegoCalendario j = juego;
    // What the editors do not change stays as the game had it.
    j.id = registro_.id;
    j.serie = registro_.serie;
    j.categoria = registro_.categoria;
    return j;
}

db::Query CalendarioMant::consultaJuegos() const {
    // Rebuilds Tcalendario's read with its series parameter, so grabarYLeer can run it on
    // whichever connection stores the game.
    db::Query q = Tcalendario.statement();
    q.setParam(QStringLiteral("Xserie"), serie_);
    return q;
}

void CalendarioMant::grabado(Grabado hecho) {
    // Stored: from here on the game is no longer being edited.
    estado_ = Estado::Navegando;
    registro_ = {};
    // The rows may have been read on another connection; the query is bound to the league's again
    // for later reads.
    Tcalendario.setConnection(connection_);
    Tcalendario.openWith(std::move(hecho.juegos));
    // Goes to the stored game; for a new game that is the ID the insert returned.
    if (!Tcalendario.locate(QStringLiteral("ID"), hecho.id)) {
        Tcalendario.last();
        // An UPDATE of a row another user deleted changes nothing and fails nowhere.
        throw ScheduleError(QStringLiteral("El juego ya no esta en el calendario de la serie %1: otro "
                                           "usuario lo borro o lo cambio de serie.")
                                .arg(serie_));
    }
}

void CalendarioMant::cancelar() {
    estado_ = Estado::Navegando;
    registro_ = {};
}

void CalendarioMant::irA(int row) {
    if (!editando())
        Tcalendario.setRecNo(row);
}

int CalendarioMant::buscar(const QString& texto, int desde) const {
    const QString wanted = texto.trimmed();
    // A closed query counts as having no rows.
    const int n = Tcalendario.isOpen() ? Tcalendario.recordCount() : 0;
    if (wanted.isEmpty() || n == 0)
        return -1;
    for (int i = 0; i < n; ++i) {
        // The double modulo keeps the row in 0..n-1 for any desde: with n 5 and desde 5 the search
        // starts at row 0 and ends at row 4; with desde -1 it starts at row 4.
        const int row = ((desde + i) % n + n) % n;
        // Cells are compared as the grid shows them, the date through displayText and the time to
        // the minute, so "18:05" matches a stored 18:05:00.
        const QStringList cells{db::Query::displayText(Tcalendario.value(row, QStringLiteral("Fecha"))),
                                horaCorta(Tcalendario.value(row, QStringLiteral("Hora"))),
                                Tcalendario.value(row, QStringLiteral("Visitante")).toString(),
                                Tcalendario.value(row, QStringLiteral("HomeClub")).toString(),
                                Tcalendario.value(row, QStringLiteral("Estadio")).toString(),
                                Tcalendario.value(row, QStringLiteral("Nota")).toString()};
        for (const QString& cell : cells)
            if (cell.contains(wanted, Qt::CaseInsensitive))
                return row;
    }
    return -1;
}

} // namespace schedule
