/*
 * Builds a new named connection from the context's settings and connects it before handing it
 * over.
 */
#include "login/LeagueContext.h"

namespace login {

std::unique_ptr<db::Connection> LeagueContext::abrirConexion(const QString& name) const {
    auto c = std::make_unique<db::Connection>(name);
    c->setSettings(conexion);
    c->connect();
    return c;
}

} // namespace login
