/*
 * Builds the league dialog around the session's QryLigas: a grid bound to it through a QueryModel,
 * plus buttons that connect, end the program, or open the report once one is wired. run refreshes
 * the list through FormShow, returns Exit if the program ended meanwhile, and otherwise shows the
 * dialog maximised and modal, its exec result being one of the Outcome values. The grid's
 * highlighted row is mirrored into the query, which is where Conectar reads the league code.
 */
#include "login/Ligas_CONECTAR.h"

#include "login/DataModulo.h"
#include "platform/db/QueryModel.h"
#include "platform/ui/Ui.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFrLigas_CONECTAR::TFrLigas_CONECTAR(login::Session& session, QWidget* parent)
    : QDialog(parent), session(session), QryLigas(session.leagues().QryLigas) {
    setObjectName(QStringLiteral("FrLigas_CONECTAR"));
    setWindowTitle(QStringLiteral("CONECTAR A LIGA"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setModal(true);
    resize(900, 600); // the size when the window manager does not maximise

    auto* header = new QGroupBox(QStringLiteral("Conexion a la LIGA"), this);
    Btn_Salir = new QPushButton(QStringLiteral("Salir"), header);
    Btn_Salir->setObjectName(QStringLiteral("Btn_Salir"));
    Btn_ReporteJuegos = new QPushButton(QStringLiteral("Reporte Juegos Subidos"), header);
    Btn_ReporteJuegos->setObjectName(QStringLiteral("Btn_ReporteJuegos"));
    Btn_ReporteJuegos->setEnabled(false); // until the report is wired, see setReporteJuegos
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(Btn_Salir);
    headerLayout->addWidget(Btn_ReporteJuegos);
    headerLayout->addStretch();

    Grid_LIGAS = new QTableView(this);
    Grid_LIGAS->setObjectName(QStringLiteral("Grid_LIGAS"));
    model_ = new db::QueryModel(
        QryLigas, {{QStringLiteral("NombreLiga"), QStringLiteral("--------------------")}}, this);
    Grid_LIGAS->setModel(model_);
    Grid_LIGAS->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_LIGAS->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid_LIGAS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_LIGAS->horizontalHeader()->setStretchLastSection(true);
    Grid_LIGAS->verticalHeader()->hide();
    connect(Grid_LIGAS->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { model_->selectRow(current.row()); });

    Btn_Conectar = new QPushButton(QStringLiteral("Conectar"), this);
    Btn_Conectar->setObjectName(QStringLiteral("Btn_Conectar"));
    Btn_Conectar->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(Grid_LIGAS, 1);
    layout->addWidget(Btn_Conectar);

    ui::connectGuarded(Btn_Conectar, &QPushButton::clicked, this, &TFrLigas_CONECTAR::Btn_ConectarClick);
    connect(Btn_Salir, &QPushButton::clicked, this, [this] { Btn_SalirClick(); });
    ui::connectGuarded(Btn_ReporteJuegos, &QPushButton::clicked, this,
                       &TFrLigas_CONECTAR::Btn_ReporteJuegosClick);
}

TFrLigas_CONECTAR::Outcome TFrLigas_CONECTAR::run() {
    ui::guarded([this] { FormShow(); });
    // If the program was asked to end while the list was being refreshed, the dialog is never
    // shown.
    if (ui::current().programEnding())
        return Exit;
    setWindowState(windowState() | Qt::WindowMaximized);
    // exec returns the code given to done, so Connected and Exit come through as they are, and the
    // close box gives Rejected, which is Closed.
    return Outcome(exec());
}

// The league in use (when changing league) is highlighted; otherwise the first one.
void TFrLigas_CONECTAR::FormShow() {
    // The code is read from the league already connected before listar reopens the list; on a
    // first login QryDatosLiga is not open, so the first row is highlighted.
    const db::Query& enUso = session.dm().QryDatosLiga;
    const QString codigo =
        enUso.isOpen() && !enUso.isEmpty() ? enUso.text(QStringLiteral("Codigo")) : QString();
    model_->reload();
    session.listar();
    model_->reload();
    if (QryLigas.recordCount() > 0)
        selectGridRow(!codigo.isEmpty() && session.leagues().selectLeague(codigo) ? QryLigas.recNo() : 0);
}

void TFrLigas_CONECTAR::selectGridRow(int row) {
    // Both the view's index and the model's row are set, because setCurrentIndex on the row
    // already current emits no currentRowChanged.
    Grid_LIGAS->setCurrentIndex(model_->index(row, 0));
    model_->selectRow(row);
}

void TFrLigas_CONECTAR::Btn_ConectarClick() {
    // The league of the row chosen, by its code: the context is built from what is read as it connects.
    if (session.conectar(QryLigas.text(QStringLiteral("CodigoLiga"))))
        done(Connected);
}

void TFrLigas_CONECTAR::Btn_SalirClick() {
    // Only the central access connection is closed; ending the program is requested before done
    // hands Exit back to run's caller.
    session.dm().ACCESS_CONNETION.disconnect();
    ui::current().endProgram(0);
    done(Exit);
}

void TFrLigas_CONECTAR::setReporteJuegos(std::function<void()> open) {
    reporteJuegos_ = std::move(open);
    // An empty function disables the button again, and the click handler checks it as well.
    Btn_ReporteJuegos->setEnabled(bool(reporteJuegos_));
}

void TFrLigas_CONECTAR::Btn_ReporteJuegosClick() {
    if (reporteJuegos_)
        reporteJuegos_();
}
