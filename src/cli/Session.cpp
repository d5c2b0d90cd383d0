/*
 * Gives the command line the dialogs' own login and league rules. logIn succeeds only on Aceptado,
 * and connectLeague needs a non-empty league list and a matching code before it runs the connect
 * button's handler under ui::guarded.
 */
#include "cli/Session.h"

#include "login/LoginCheck.h"
#include "platform/ui/Ui.h"

namespace cli {

Session::Session(const config::Settings& settings) : dm_(settings), leagues_(dm_) {}

bool Session::logIn(const QString& userCode, const QString& password) {
    return login::entrar(dm_, userCode, password) == login::Entrada::Aceptado;
}

bool Session::listLeagues() {
    return leagues_.FormShow() > 0;
}

bool Session::connectLeague(const QString& codigoLiga) {
    if (!listLeagues())
        return false;
    if (!leagues_.selectLeague(codigoLiga)) {
        ui::current().message(QString::fromUtf8(login::MsgSinLigas));
        return false;
    }
    return ui::guarded([this] { leagues_.Btn_ConectarClick(); });
}

} // namespace cli
