/*
 * Turns category rows into the text the category boxes show, a two-digit code, a space and the
 * description, and reads the category number back from that text.
 */
#include "league/Categorias.h"

#include "platform/db/Query.h"

#include <stdexcept>

namespace league {

QString textoCategoria(const QString& codigo, const QString& descripcion) {
    return codigo + QLatin1Char(' ') + descripcion;
}

// Only the first two characters count, trimmed: "01 Juvenil" gives 1, "3" gives 3, "1 Juvenil"
// gives 1. "Ab" or an empty text throws.
int categoriaNumero(const QString& comboText) {
    const QString code = comboText.left(2);
    bool ok = false;
    const int value = code.trimmed().toInt(&ok);
    if (!ok || code.trimmed().isEmpty())
        throw std::runtime_error(QStringLiteral("'%1' no es un valor entero valido").arg(code).toStdString());
    return value;
}

// LPAD gives codes two digits, so the texts built from these rows begin with the two characters
// categoriaNumero reads.
QStringList sqlCategorias() {
    return {QStringLiteral("Select "), QStringLiteral("LPAD(Codigo,2,'0') as Codigo, Descripcion,"),
            QStringLiteral("Edad_Desde,Edad_Hasta,CodigoLiga"), QStringLiteral("from CATEGORIAS")};
}

// The padded code "01" reads as the integer 1 for codigo, while the box text keeps "01".
QVector<Categoria> categoriasDe(const db::Query& categorias) {
    QVector<Categoria> list;
    for (int r = 0; r < categorias.recordCount(); ++r)
        list.push_back({categorias.value(r, QStringLiteral("Codigo")).toInt(),
                        textoCategoria(categorias.value(r, QStringLiteral("Codigo")).toString(),
                                       categorias.value(r, QStringLiteral("Descripcion")).toString())});
    return list;
}

} // namespace league
