#pragma once

#include "login/LeagueContext.h"
#include "reports/ShowReport.h"

#include <QString>
#include <functional>

class QTabWidget;

namespace reports {

// A page of the main window, as the window drives it: it is given the league in use, told when its tab
// comes to the front, and given how its reports run. The window wires every page through this alone.
class Pagina {
public:
    virtual ~Pagina() = default;

    // A league was connected: nothing of the previous one stays on the page.
    virtual void abrirLiga(login::LeagueRef league) = 0;
    // Its tab came to the front: what may have changed meanwhile is read again.
    virtual void mostrada() {}
    // Where the page holds sheets of other pages; none by default.
    virtual QTabWidget* hojas() { return nullptr; }

    // Shows a report of the table of reports on the current selection; the window sets it.
    std::function<void(const QString& name)> verReporte;
    // How the reports made from the page's own dialogs run and show; the window sets it.
    ShowReport mostrarReporte;

protected:
    Pagina() = default;
    Pagina(const Pagina&) = delete;
    Pagina& operator=(const Pagina&) = delete;
};

} // namespace reports
