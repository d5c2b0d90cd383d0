#include "backup/Backups.h"

#include "login/JobLeague.h"
#include "platform/ui/Ui.h"
#include "reports/Artwork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <iterator>

namespace {
const QString Trabajo = QStringLiteral("Backup");

const char* const Aviso[] = {"LA OPCIÓN DE BACKUP (COPIA DE SEGURIDAD) ES MUY ",
                             "IMPORTANTE PORQUE ES LO QUE NOS ASEGURA LA ",
                             "PERMANENCIA DE LOS DATOS ANTE ",
                             "CUALQUIER EVENTUALIDAD QUE SUCEDA CON EL ",
                             "SERVIDOR DE  INTERNET. ESTE BACKUP SE GUARDA EN ",
                             "LA CARPETA KELMARO-BACKUP"};

QPushButton* button(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setMinimumHeight(36);
    return b;
}
} // namespace

TFrBackups::TFrBackups(const login::LeagueContext& league, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), league_(league) {
    setObjectName(QStringLiteral("FrBackups"));
    setWindowTitle(QStringLiteral("Backups"));
    setModal(true);

    Panel_Titulo = new QLabel(QStringLiteral("B A C K U P"));
    Panel_Titulo->setObjectName(QStringLiteral("Panel_Titulo"));
    Panel_Titulo->setAlignment(Qt::AlignCenter);
    QFont big = Panel_Titulo->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 8);
    Panel_Titulo->setFont(big);

    Memo_Backup = new QPlainTextEdit;
    Memo_Backup->setObjectName(QStringLiteral("Memo_Backup"));
    Memo_Backup->setReadOnly(true);
    QStringList lines;
    for (const char* line : Aviso)
        lines << QString::fromUtf8(line);
    Memo_Backup->setPlainText(lines.join(u'\n'));
    // The fixed text fits whole: no scroll bar.
    Memo_Backup->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo_Backup->setFixedHeight(Memo_Backup->fontMetrics().lineSpacing() * int(std::size(Aviso)) +
                                int(2 * Memo_Backup->document()->documentMargin()) +
                                2 * Memo_Backup->frameWidth() + 4);

    Grid_TablasDB = new QTableWidget(0, 2);
    Grid_TablasDB->setObjectName(QStringLiteral("Grid_TablasDB"));
    Grid_TablasDB->setHorizontalHeaderLabels({QStringLiteral("Tabla"), QStringLiteral("Registros")});
    Grid_TablasDB->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_TablasDB->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_TablasDB->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Grid_TablasDB->horizontalHeader()->setStretchLastSection(true);
    Grid_TablasDB->verticalHeader()->setDefaultSectionSize(20);

    LB_Progreso = new QLabel;
    LB_Progreso->setObjectName(QStringLiteral("LB_Progreso"));
    Barra_Progreso = new QProgressBar;
    Barra_Progreso->setObjectName(QStringLiteral("Barra_Progreso"));
    Barra_Progreso->setRange(0, 1);
    Barra_Progreso->setValue(0);

    Btn_ExportExcelBat = button(QStringLiteral("Btn_ExportExcelBat"), QStringLiteral("REALIZAR EL BACKUP"));
    Btn_Salir = button(QStringLiteral("Btn_Salir"), QStringLiteral("SALIR"));
    Btn_Cancelar = button(QStringLiteral("Btn_Cancelar"), QStringLiteral("Cancelar"));
    Btn_Cancelar->setEnabled(false);
    Image_Dedo = new QLabel;
    Image_Dedo->setObjectName(QStringLiteral("Image_Dedo"));
    Image_Dedo->setPixmap(QPixmap::fromImage(reports::artwork::dedo().scaledToHeight(
        Btn_Salir->sizeHint().height() * 3 / 2, Qt::SmoothTransformation)));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Btn_ExportExcelBat);
    bottom->addWidget(Btn_Cancelar);
    bottom->addStretch();
    bottom->addWidget(Image_Dedo);
    bottom->addWidget(Btn_Salir);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel_Titulo);
    layout->addWidget(Memo_Backup);
    layout->addWidget(Grid_TablasDB, 1);
    layout->addWidget(LB_Progreso);
    layout->addWidget(Barra_Progreso);
    layout->addLayout(bottom);

    ui::connectGuarded(Btn_ExportExcelBat, &QPushButton::clicked, this, &TFrBackups::Btn_ExportExcelBatClick);
    connect(Btn_Salir, &QPushButton::clicked, this, [this] { Btn_SalirClick(); });
    connect(Btn_Cancelar, &QPushButton::clicked, this, [this] { Btn_CancelarClick(); });
    connect(&trabajos_, &jobs::JobRunner::finished, this, [this] { terminado(); });
}

void TFrBackups::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFrBackups::FormShow() {
    Image_Dedo->hide();
}

// No way out while a table is being copied: "Cancelar" stops the run first.
void TFrBackups::closeEvent(QCloseEvent* event) {
    if (running_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFrBackups::reject() {
    if (!running_)
        QDialog::reject();
}

void TFrBackups::Btn_SalirClick() {
    if (!running_)
        accept();
}

void TFrBackups::Btn_CancelarClick() {
    if (!running_)
        return;
    trabajos_.cancel(Trabajo);
    LB_Progreso->setText(QStringLiteral("Backup cancelado."));
}

void TFrBackups::Btn_ExportExcelBatClick() {
    if (running_)
        return;
    Btn_Salir->setEnabled(false);
    Btn_ExportExcelBat->setEnabled(false);
    Btn_Cancelar->setEnabled(true);
    Image_Dedo->hide();
    Grid_TablasDB->setRowCount(0);
    LB_Progreso->clear();
    Barra_Progreso->setValue(0);
    running_ = true;
    const int corrida = ++corrida_;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Its end waits while the messages of its start are up, so that they come in order.
    const auto alFinal = [this](std::function<void()> f) {
        if (avisando_)
            alFinal_ = std::move(f);
        else
            f();
    };
    const reports::BackupRequest request{XnombreLiga, league_.settings.backupFolder,
                                         exporting::SpreadsheetFormat::Xls};
    // The job's thread ends before this window goes (trabajos_ waits for it), so it may post to it.
    trabajos_.start(
        Trabajo, login::conexionDeTrabajo(league_),
        [this, request, alFinal, corrida](jobs::Job& job) -> jobs::JobRunner::Deliver {
            const auto summary = std::make_shared<const reports::BackupSummary>(reports::backupLeague(
                job.connection(), request, [this, &job, corrida](const reports::BackupProgress& p) {
                    job.checkCancelled();
                    // What is still on its way from a cancelled run is not shown over the next one.
                    QMetaObject::invokeMethod(
                        this,
                        [this, p, corrida] {
                            if (corrida == corrida_)
                                mostrar(p);
                        },
                        Qt::QueuedConnection);
                }));
            return [this, summary, alFinal] {
                alFinal([this, summary] {
                    Image_Dedo->show();
                    ui::current().message(reports::completedMessage(*summary));
                });
            };
        },
        [alFinal](const QString& error) { alFinal([error] { ui::current().error(error); }); });
}

void TFrBackups::terminado() {
    if (!running_)
        return;
    running_ = false;
    QApplication::restoreOverrideCursor();
    Btn_Cancelar->setEnabled(false);
    Btn_ExportExcelBat->setEnabled(true);
    Btn_Salir->setEnabled(true);
}

void TFrBackups::mostrar(const reports::BackupProgress& p) {
    if (p.table == 0) {
        Barra_Progreso->setRange(0, qMax(1, p.tables));
        avisando_ = true;
        if (p.folderCreated)
            ui::current().message(QStringLiteral("El Backup estara en la carpeta: ") + p.folder);
        ui::current().message(QStringLiteral(
            "Pulse OK... Y por favor espere hasta que salga el mensaje del Backup Completado.!!!"));
        avisando_ = false;
    } else {
        LB_Progreso->setText(
            QStringLiteral("Tabla %1 de %2: %3, %4 registros")
                .arg(QString::number(p.table), QString::number(p.tables), p.name, QString::number(p.rows)));
        if (p.finished) {
            const int row = Grid_TablasDB->rowCount();
            Grid_TablasDB->insertRow(row);
            Grid_TablasDB->setItem(row, 0, new QTableWidgetItem(p.name));
            auto* rows = new QTableWidgetItem(QString::number(p.rows));
            rows->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid_TablasDB->setItem(row, 1, rows);
            Grid_TablasDB->scrollToBottom();
            Barra_Progreso->setValue(p.table);
        }
    }
    Q_EMIT avance(p);
    if (!avisando_ && alFinal_)
        std::exchange(alFinal_, {})();
}
