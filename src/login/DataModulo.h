#pragma once

#include "platform/config/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QObject>
#include <QTimer>

// The data module: the three connections, the record of the current user and of the open league,
// and the keep-alive timer.
class TDMtablas : public QObject {
    Q_OBJECT
public:
    explicit TDMtablas(const config::Settings& settings, QObject* parent = nullptr);

    const config::Settings& settings() const { return settings_; }

    db::Connection ACCESS_CONNETION{QStringLiteral("ACCESS_CONNETION")}; // central
    db::Connection ZOV_Connection{QStringLiteral("ZOV_Connection")};     // central
    db::Connection LIGA_CONNETION{QStringLiteral("LIGA_CONNETION")};     // the open league's database

    db::Query QryVerificaUsuario{QStringLiteral("QryVerificaUsuario")};
    db::Query QryDatosLiga{QStringLiteral("QryDatosLiga")};

    QTimer Timer_Conexion;

    // One keep-alive tick: ping ACCESS, LIGA, ZOV in this order and reconnect any that fails.
    // A failed reconnection throws (the caller's guard shows it) and ends the tick there. A tick that
    // comes while a report is being prepared does nothing: the next one pings.
    void Timer_ConexionTimer();

private:
    config::Settings settings_;
};
