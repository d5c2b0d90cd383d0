#include "stats/Lideres.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "reports/ReportTable.h"

#include <QHash>
#include <exception>
#include <optional>
#include <utility>

namespace stats {

namespace {

// Widths of the work table's text columns: longer values are cut as the table would keep them.
constexpr int AnchoNombre = 30;
constexpr int AnchoCodigoJugador = 11;
constexpr int AnchoCodigoEquipo = 2;
constexpr int AnchoTipo = 6;

struct Lider {
    int rank = 0;
    QString jugador;
    QString codJugador;
    QString equipo;
    QString codEquipo;
    QVariant cantidad;
};

struct Categoria {
    Encasillado encasillado;
    QVector<Lider> lideres;
};

QVariant periodo(const Seleccion& s) {
    return s.vista == Vista::Serie ? s.serie : s.year;
}

QVector<Encasillado> encasillados(const login::LeagueContext& league) {
    db::Query q(QStringLiteral("QryEncasillados"));
    q.setConnection(league.connection);
    q.setSql(sqlEncasillados());
    q.open();
    QVector<Encasillado> list;
    for (; !q.eof(); q.next())
        list.push_back({q.asInt(QStringLiteral("ID")), q.text(QStringLiteral("ENCASILLADO")),
                        q.text(QStringLiteral("PARA_TURNOS")), q.text(QStringLiteral("PARA_CANTIDAD")),
                        q.text(QStringLiteral("FROM")), q.text(QStringLiteral("PARA_HAVING")),
                        q.text(QStringLiteral("PARA_ORDER_BY")), q.text(QStringLiteral("TIPO"))});
    return list;
}

// A category's leaders from its open query, ranked; the query must yield the six columns.
Categoria ranked(db::Query& q, const Encasillado& e) {
    for (const QString& column : columnasTopLideres())
        if (!q.hasField(column))
            throw db::DbError(QStringLiteral("%1: la consulta no da la columna %2.").arg(e.nombre, column));

    QVector<QVariant> cantidades;
    for (q.first(); !q.eof(); q.next())
        cantidades << q.value(QStringLiteral("Cantidad"));
    const QVector<int> ranks = rangos(cantidades);
    Categoria c{e, {}};
    int i = 0;
    for (q.first(); !q.eof(); q.next(), ++i)
        c.lideres.push_back({ranks[i], q.text(QStringLiteral("Nombre")).left(AnchoNombre),
                             q.text(QStringLiteral("CodigoJugador")).left(AnchoCodigoJugador),
                             q.text(QStringLiteral("Equipo")).left(AnchoNombre),
                             q.text(QStringLiteral("Codigo")).left(AnchoCodigoEquipo),
                             cantidades[i].isNull() ? QVariant() : QVariant(cantidades[i].toDouble())});
    return c;
}

// QryTopLideres of one category alone, ranked.
Categoria lideresDe(const login::LeagueContext& league, const Seleccion& s, const Encasillado& e,
                    const Minimos& minimos) {
    db::Query q(QStringLiteral("QryTopLideres"));
    q.setConnection(league.connection);
    q.setSql(sqlTopLideres(e, s.vista, minimos, s.top));
    q.setParam(QStringLiteral("Xcategoria"), s.categoria);
    q.setParam(parametroPeriodo(s.vista), periodo(s));
    try {
        q.open();
    } catch (const db::DbError& error) {
        throw db::DbError(e.nombre + QStringLiteral(": ") + error.text());
    }
    return ranked(q, e);
}

void ejecutar(const login::LeagueContext& league, const QStringList& sql) {
    db::Query q;
    q.setConnection(league.connection);
    q.setSql(sql);
    q.exec();
}

// While it lives, the session's SQL mode lets a statement that writes a table compute as a SELECT does.
class ModoComoSelect {
public:
    explicit ModoComoSelect(const login::LeagueContext& league) : league_(league) {
        db::Query q(QStringLiteral("ModoSesion"));
        q.setConnection(league_.connection);
        q.setSql(sqlModoSesion());
        q.open();
        antes_ = q.value(QStringLiteral("Modo"));
        poner(modoComoSelect(antes_.toString()));
    }
    ~ModoComoSelect() {
        try {
            poner(antes_);
        } catch (const db::DbError&) {
            // A lost session takes its mode with it.
        }
    }
    ModoComoSelect(const ModoComoSelect&) = delete;
    ModoComoSelect& operator=(const ModoComoSelect&) = delete;

private:
    void poner(const QVariant& modo) const {
        db::Query q(QStringLiteral("PonModoSesion"));
        q.setConnection(league_.connection);
        q.setSql(sqlPonModoSesion());
        q.setParam(QStringLiteral("Xmodo"), modo);
        q.exec();
    }

    const login::LeagueContext& league_;
    QVariant antes_;
};

// The categories that share a FROM fragment read the period's lines once: one grouped query sums every
// one of them per player into a temporary table of the connection, and each category is then ranked
// from those few rows with its own order and limit (the same rows its own query gives). A category whose
// fragments are not plain columns, alone with its FROM, or whose group the server refuses (no right to
// temporary tables, a fragment that does not compose) runs its own query, errors included.
class SumasLideres {
public:
    SumasLideres(const login::LeagueContext& league, const Seleccion& s, const QVector<Encasillado>& lista,
                 const Minimos& minimos)
        : league_(league), s_(s) {
        QVector<QString> froms;
        QVector<QVector<const Encasillado*>> grupos;
        QVector<QVector<ColumnasEncasillado>> columnas;
        for (const Encasillado& e : lista) {
            const std::optional<ColumnasEncasillado> c = columnasEncasillado(e, minimos);
            if (!c)
                continue;
            const qsizetype g = froms.indexOf(e.from);
            if (g < 0) {
                froms << e.from;
                grupos.push_back({&e});
                columnas.push_back({*c});
            } else {
                grupos[g] << &e;
                columnas[g] << *c;
            }
        }
        std::optional<ModoComoSelect> modo;
        for (qsizetype g = 0; g < froms.size(); ++g) {
            if (grupos[g].size() < 2)
                continue;
            const QString tabla = QStringLiteral("KelmaroSumasLideres%1").arg(g);
            try {
                if (!modo)
                    modo.emplace(league_);
                ejecutar(league_, sqlBorraSumasLideres(tabla));
                db::Query q(QStringLiteral("QrySumasLideres"));
                q.setConnection(league_.connection);
                q.setSql(sqlSumasLideres(tabla, froms[g], columnas[g], s.vista));
                q.setParam(QStringLiteral("Xcategoria"), s.categoria);
                q.setParam(parametroPeriodo(s.vista), periodo(s));
                q.exec();
            } catch (const db::DbError&) {
                continue;
            }
            tablas_ << tabla;
            for (int i = 0; i < grupos[g].size(); ++i)
                columna_.insert(grupos[g][i]->id, {tabla, i});
        }
    }
    ~SumasLideres() {
        for (const QString& tabla : tablas_) {
            try {
                ejecutar(league_, sqlBorraSumasLideres(tabla));
            } catch (const db::DbError&) {
                // The table ends with the session.
            }
        }
    }
    SumasLideres(const SumasLideres&) = delete;
    SumasLideres& operator=(const SumasLideres&) = delete;

    Categoria lideres(const Encasillado& e, const Minimos& minimos) const {
        const auto found = columna_.constFind(e.id);
        if (found != columna_.constEnd()) {
            db::Query q(QStringLiteral("QryTopLideres"));
            q.setConnection(league_.connection);
            q.setSql(sqlTopDeSumas(found->first, found->second, e, s_.top));
            try {
                q.open();
                return ranked(q, e);
            } catch (const db::DbError&) {
                // Its order names what only its own query has: it runs alone.
            }
        }
        return lideresDe(league_, s_, e, minimos);
    }

private:
    const login::LeagueContext& league_;
    const Seleccion& s_;
    QStringList tablas_;
    QHash<int, std::pair<QString, int>> columna_; // category ID -> its sums' table and column number
};

// Runs on one league database take turns at the work table: a lock of the server, by name, held for the
// few statements that replace and read the table (two runs emptying it at once could deadlock).
class TurnoTopLideres {
public:
    explicit TurnoTopLideres(const login::LeagueContext& league) : league_(league) {
        db::Query q(QStringLiteral("TurnoTopLideres"));
        q.setConnection(league_.connection);
        q.setSql(sqlTurnoTopLideres());
        q.open();
        if (q.asInt(QStringLiteral("Turno")) != 1)
            throw db::DbError(QStringLiteral("Otro usuario esta calculando los lideres de esta liga. Intente "
                                             "de nuevo en unos momentos."));
    }
    ~TurnoTopLideres() {
        try {
            ejecutar(league_, sqlFinTurnoTopLideres());
        } catch (const db::DbError&) {
            // A lost session has given the lock back already.
        }
    }
    TurnoTopLideres(const TurnoTopLideres&) = delete;
    TurnoTopLideres& operator=(const TurnoTopLideres&) = delete;

private:
    const login::LeagueContext& league_;
};

// Replaces the work table's rows with these categories' leaders in one transaction. With `completa`
// (every category computed) the zero rows go and this run's rows are read back before the commit.
LideresCalculados escribir(const login::LeagueContext& league, const QVector<Categoria>& categorias,
                           bool completa) {
    const TurnoTopLideres turno(league);
    db::Transaction transaction(league.league());
    ejecutar(league, sqlVaciaTopLideres());
    db::Query inserta(QStringLiteral("InsertaLider"));
    inserta.setConnection(league.connection);
    inserta.setSql(sqlInsertaLider());
    QVector<qint64> secuencias;
    for (const Categoria& c : categorias) {
        for (const Lider& l : c.lideres) {
            inserta.setParam(QStringLiteral("XRank"), l.rank);
            inserta.setParam(QStringLiteral("XJugador"), l.jugador);
            inserta.setParam(QStringLiteral("XCod_Jugador"), l.codJugador);
            inserta.setParam(QStringLiteral("XEquipo"), l.equipo);
            inserta.setParam(QStringLiteral("XCod_Equipo"), l.codEquipo);
            inserta.setParam(QStringLiteral("XEnCasillado"), c.encasillado.nombre.left(AnchoNombre));
            inserta.setParam(QStringLiteral("XCantidad"), l.cantidad);
            inserta.setParam(QStringLiteral("XBateo_Picheo"), c.encasillado.tipo.left(AnchoTipo));
            inserta.exec();
            secuencias << inserta.lastInsertId().toLongLong();
        }
    }
    LideresCalculados leidos;
    if (completa) {
        ejecutar(league, sqlBorraCantCero());
        if (!secuencias.isEmpty()) {
            db::Query q(QStringLiteral("QryTOPLideres"));
            q.setConnection(league.connection);
            q.setSql(sqlTOPLideres(secuencias));
            q.open();
            leidos.campos = q.fieldNames();
            for (int r = 0; r < q.recordCount(); ++r)
                leidos.filas.push_back(q.row(r));
        }
    }
    transaction.commit();
    return leidos;
}

} // namespace

Minimos minimosDelPeriodo(const login::LeagueContext& league, const Seleccion& s) {
    db::Query q(QStringLiteral("QryAparienciasPlato"));
    q.setConnection(league.connection);
    q.setSql(sqlAparienciasPlato(s.vista));
    q.setParam(parametroPeriodo(s.vista), periodo(s));
    q.open();
    Minimos m;
    if (!q.isEmpty()) {
        m.turnos = decimalPlano(q.value(QStringLiteral("Turnos")));
        m.innings = decimalPlano(q.value(QStringLiteral("Innings")));
    }
    return m;
}

LideresCalculados InsertaTopLideres(const login::LeagueContext& league, const Seleccion& s) {
    if (s.top < 1 || s.top > 10)
        throw reports::SelectionError(QStringLiteral("El numero de lideres va de 1 a 10."));
    const Minimos minimos = minimosDelPeriodo(league, s);
    QVector<Categoria> categorias;
    std::exception_ptr fallo;
    const QVector<Encasillado> lista = encasillados(league);
    {
        const SumasLideres sumas(league, s, lista, minimos);
        for (const Encasillado& e : lista) {
            try {
                categorias.push_back(sumas.lideres(e, minimos));
            } catch (const db::DbError&) {
                fallo = std::current_exception();
                break;
            }
        }
    }
    if (!fallo) {
        LideresCalculados calculados = escribir(league, categorias, true);
        calculados.minimos = minimos;
        return calculados;
    }
    // The categories before the failing one stay in the table; the failure is what the user sees.
    try {
        escribir(league, categorias, false);
    } catch (const db::DbError&) {
    }
    std::rethrow_exception(fallo);
}

} // namespace stats
