#include "league/Categorias.h"

#include <stdexcept>

namespace league {

QString textoCategoria(const QString& codigo, const QString& descripcion) {
    return codigo + QLatin1Char(' ') + descripcion;
}

int categoriaNumero(const QString& comboText) {
    const QString code = comboText.left(2);
    bool ok = false;
    const int value = code.trimmed().toInt(&ok);
    if (!ok || code.trimmed().isEmpty())
        throw std::runtime_error(QStringLiteral("'%1' no es un valor entero valido").arg(code).toStdString());
    return value;
}

QStringList sqlCategorias() {
    return {QStringLiteral("Select "), QStringLiteral("LPAD(Codigo,2,'0') as Codigo, Descripcion,"),
            QStringLiteral("Edad_Desde,Edad_Hasta,CodigoLiga"), QStringLiteral("from CATEGORIAS")};
}

} // namespace league
