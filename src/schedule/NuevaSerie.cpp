/*
 * Runs the Nueva Serie dialog: the user picks a category and a series type, gets the next code of
 * the year from proximaSerie, and may change the description and the dedication. FormShow fills
 * both lists with nothing chosen, and choosing a category calls proponer. Crear reads the form
 * once with leer and stores it through crearSerie in a job on its own connection. A code taken
 * meanwhile gives a new proposal instead of closing the dialog; a successful store sets creada,
 * which mostrar returns after the dialog is gone.
 */
#include "schedule/NuevaSerie.h"

#include "login/JobLeague.h"
#include "platform/ui/JobFeedback.h"
#include "league/Lookup.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace schedule;

namespace {
// Index -1 leaves no item chosen, which leer reads as an empty code.
void llenar(QComboBox* combo, const QVector<Opcion>& opciones) {
    combo->clear();
    for (const Opcion& o : opciones)
        combo->addItem(o.descripcion, o.codigo);
    combo->setCurrentIndex(-1);
}
} // namespace

TFrNuevaSerie::TFrNuevaSerie(const login::LeagueContext& league, QWidget* parent)
    : QDialog(parent), league_(league) {
    setObjectName(QStringLiteral("FrNuevaSerie"));
    setWindowTitle(QStringLiteral("Nueva Serie"));
    setModal(true);

    DBLookupComboBox1 = new QComboBox;
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBEdit1 = new QLineEdit;
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // The code comes only from proponer, never from typing.
    DBEdit1->setReadOnly(true);
    DBLookupComboBox2 = new QComboBox;
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBEdit3 = new QLineEdit;
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    // Typing cannot pass the same length that validarSerie checks for the description and the
    // dedication.
    DBEdit3->setMaxLength(MaxDescripcionSerie);
    DBEdit4 = new QLineEdit;
    DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    DBEdit4->setMaxLength(MaxDescripcionSerie);
    AdvSmoothButton3 = new QPushButton(QStringLiteral("Cancelar"));
    AdvSmoothButton3->setObjectName(QStringLiteral("AdvSmoothButton3"));
    Btn_CreaSerie = new QPushButton(QStringLiteral("Crear"));
    Btn_CreaSerie->setObjectName(QStringLiteral("Btn_CreaSerie"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Categoria de La Liga")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Codigo de la Serie")), 0, 1);
    grid->addWidget(DBLookupComboBox1, 1, 0);
    grid->addWidget(DBEdit1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tipo de Serie o Torneo")), 2, 0, 1, 2);
    grid->addWidget(DBLookupComboBox2, 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Descripcion de la Serie:")), 4, 0, 1, 2);
    grid->addWidget(DBEdit3, 5, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Dedicada A:")), 6, 0, 1, 2);
    grid->addWidget(DBEdit4, 7, 0, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AdvSmoothButton3);
    buttons->addWidget(Btn_CreaSerie);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(460, 300);

    avisos = new ui::JobFeedback(trabajos, this);
    avisos->setControls(QStringLiteral("NuevaSerie"),
                        {DBLookupComboBox1, DBLookupComboBox2, DBEdit3, DBEdit4, Btn_CreaSerie});

    ui::connectGuarded(DBLookupComboBox1, &QComboBox::activated, this,
                       &TFrNuevaSerie::DBLookupComboBox1CloseUp);
    ui::connectGuarded(Btn_CreaSerie, &QPushButton::clicked, this, &TFrNuevaSerie::Btn_CreaSerieClick);
    connect(AdvSmoothButton3, &QPushButton::clicked, this, [this] { AdvSmoothButton3Click(); });
}

bool TFrNuevaSerie::mostrar(const login::LeagueContext& league) {
    bool creada = false;
    ui::current().showModal(QStringLiteral("Nueva Serie"), [&](QWidget* parent) {
        TFrNuevaSerie dialog(league, parent);
        dialog.run();
        // Copied out inside the callback, while the dialog on the stack still exists.
        creada = dialog.creada;
    });
    return creada;
}

int TFrNuevaSerie::run() {
    // When the lists cannot be read, the dialog is never shown and counts as rejected.
    if (!ui::guarded([this] { FormShow(); }))
        return Rejected;
    // The category list opens by itself once the dialog is on screen.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            DBLookupComboBox1->showPopup();
    });
    return exec();
}

void TFrNuevaSerie::FormShow() {
    creada = false;
    propuesta_.clear();
    DBEdit1->clear();
    DBEdit3->clear();
    DBEdit4->clear();
    DBLookupComboBox1->clear();
    for (const league::Categoria& c : league::Lookup(league_).categorias())
        DBLookupComboBox1->addItem(c.descripcion, c.codigo);
    DBLookupComboBox1->setCurrentIndex(-1);
    llenar(DBLookupComboBox2, tiposSeries(league_));
}

void TFrNuevaSerie::DBLookupComboBox1CloseUp() {
    proponer();
}

// The next code of the year; the description follows it unless the user has written another one.
void TFrNuevaSerie::proponer() {
    // Cleared before asking the server, so when proximaSerie throws (the year is full) the code
    // stays empty and Crear proposes again.
    DBEdit1->clear();
    const Propuesta p = proximaSerie(league_);
    DBEdit1->setText(p.codigo);
    // The description is replaced only when it is empty or still the last proposal. Example:
    // Serie: 2023-08 becomes Serie: 2023-09 on a new proposal, while a typed Copa Juvenil stays.
    if (DBEdit3->text().isEmpty() || DBEdit3->text() == propuesta_)
        DBEdit3->setText(p.descripcion);
    propuesta_ = p.descripcion;
}

NuevaSerie TFrNuevaSerie::leer() const {
    NuevaSerie s;
    s.codigo = DBEdit1->text();
    s.descripcion = DBEdit3->text();
    // No choice gives categoria 0 and an empty tipo, which validarSerie rejects.
    s.categoria = DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentData().toInt() : 0;
    s.tipo = DBLookupComboBox2->currentIndex() >= 0 ? DBLookupComboBox2->currentData().toString() : QString();
    s.dedicada = DBEdit4->text();
    return s;
}

void TFrNuevaSerie::Btn_CreaSerieClick() {
    if (DBLookupComboBox1->currentIndex() < 0 || DBLookupComboBox2->currentIndex() < 0) {
        ui::current().message(MsgFaltaTipoOCategoria);
        return;
    }
    // An empty code means the last proposal failed, so proponer is tried again before the form is
    // read.
    if (DBEdit1->text().isEmpty())
        proponer();
    // Stored on a connection of the job's own.
    trabajos.start(QStringLiteral("NuevaSerie"), login::conexionDeTrabajo(league_),
                   [this, league = league_, serie = leer()](jobs::Job& job) -> jobs::JobRunner::Deliver {
                       job.step(QStringLiteral("Creando la serie..."));
                       try {
                           crearSerie(login::enConexion(league, job.connection()), serie);
                       } catch (const SerieExistente& e) {
                           // Someone took the code meanwhile: the next free one is proposed, to be created
                           // with "Crear".
                           return [this, texto = e.text()] {
                               proponer();
                               ui::current().message(
                                   texto +
                                   QStringLiteral(" Se propone ahora la serie %1.").arg(DBEdit1->text()));
                           };
                       }
                       // The returned closure, not the job body, touches the dialog: it marks the
                       // series created and closes with accept.
                       return [this] {
                           creada = true;
                           ui::current().message(MsgSerieCreada);
                           accept();
                       };
                   });
}

void TFrNuevaSerie::AdvSmoothButton3Click() {
    // The jobs are cancelled before reject, so a store still under way is asked to stop while the
    // dialog closes.
    trabajos.cancelAll();
    reject();
}
