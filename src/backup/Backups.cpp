/*
 * A dialog that runs a league backup on the GUI thread and shows its progress: a fixed notice, a
 * grid of finished tables with their row counts, a label and a bar. The backup button calls
 * backupLeague, whose progress callback mostrar fills the widgets and processes events between
 * steps. While running_ is set, the window's close, Escape and SALIR are all refused. A scope
 * guard clears running_ and re-enables both buttons however the run ends, and the completion
 * message appears only after a run without error.
 */
#include "backup/Backups.h"

#include "platform/db/WorkInProgress.h"
#include "platform/ui/Ui.h"
#include "reports/Artwork.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <iterator>

namespace {
// One notice line per entry; the memo's fixed height below is computed from this count.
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
    // Height is six line spacings, plus the document margin and the frame width on both sides,
    // plus 4 pixels of slack.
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
    // A placeholder range until the first progress call sets it to the table count.
    Barra_Progreso->setRange(0, 1);
    Barra_Progreso->setValue(0);

    Btn_ExportExcelBat = button(QStringLiteral("Btn_ExportExcelBat"), QStringLiteral("REALIZAR EL BACKUP"));
    Btn_Salir = button(QStringLiteral("Btn_Salir"), QStringLiteral("SALIR"));
    Image_Dedo = new QLabel;
    Image_Dedo->setObjectName(QStringLiteral("Image_Dedo"));
    // The pointing hand is scaled to one and a half times the button's hinted height, so a
    // 24-pixel hint gives 36.
    Image_Dedo->setPixmap(QPixmap::fromImage(reports::artwork::dedo().scaledToHeight(
        Btn_Salir->sizeHint().height() * 3 / 2, Qt::SmoothTransformation)));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Btn_ExportExcelBat);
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
}

void TFrBackups::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFrBackups::FormShow() {
    // Hidden on every show; it appears again only after a backup completes.
    Image_Dedo->hide();
}

// No way out while a table is being copied: the run stops only at an error.
void TFrBackups::closeEvent(QCloseEvent* event) {
    if (running_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Escape goes through reject(), so during a run it is refused just like the window's close.
void TFrBackups::reject() {
    if (!running_)
        QDialog::reject();
}

void TFrBackups::Btn_SalirClick() {
    if (!running_)
        accept();
}

void TFrBackups::Btn_ExportExcelBatClick() {
    // Both buttons go off and the previous run's grid, label and bar are cleared before starting.
    Btn_Salir->setEnabled(false);
    Btn_ExportExcelBat->setEnabled(false);
    Image_Dedo->hide();
    Grid_TablasDB->setRowCount(0);
    LB_Progreso->clear();
    Barra_Progreso->setValue(0);
    // Declared outside the block so the message below can read it after the guard has run.
    reports::BackupSummary summary;
    {
        running_ = true;
        // SALIR comes back also when the backup stops at a table, before its error shows.
        const auto done = qScopeGuard([this] {
            running_ = false;
            Btn_ExportExcelBat->setEnabled(true);
            Btn_Salir->setEnabled(true);
        });
        // The keep-alive must not use the league connection while a table streams through it.
        const db::WorkInProgress busy;
        // Blocks until every table is copied. A BackupError leaves from here, skipping
        // Image_Dedo->show() and the completion message, while the guard still restores the
        // buttons.
        summary = reports::backupLeague(
            league_.league(), {XnombreLiga, league_.settings.backupFolder, exporting::SpreadsheetFormat::Xls},
            [this](const reports::BackupProgress& p) { mostrar(p); });
        Image_Dedo->show();
    }
    // Runs after the guard's block has closed, so the buttons are already enabled again.
    ui::current().message(reports::completedMessage(summary));
}

void TFrBackups::mostrar(const reports::BackupProgress& p) {
    // Table 0 is the starting call: the bar's maximum becomes the table count, or 1 for an empty
    // database so the range stays valid.
    if (p.table == 0) {
        Barra_Progreso->setRange(0, qMax(1, p.tables));
        // These messages appear after the snapshot transaction has opened and before the first
        // table is read.
        if (p.folderCreated)
            ui::current().message(QStringLiteral("El Backup estara en la carpeta: ") + p.folder);
        ui::current().message(QStringLiteral(
            "Pulse OK... Y por favor espere hasta que salga el mensaje del Backup Completado.!!!"));
    } else {
        // Updated on every call for a table: at its start, every 5000 rows and at its end.
        LB_Progreso->setText(
            QStringLiteral("Tabla %1 de %2: %3, %4 registros")
                .arg(QString::number(p.table), QString::number(p.tables), p.name, QString::number(p.rows)));
        // Only the closing call adds a grid row and moves the bar, so the bar counts finished
        // tables.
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
    // Passes every step to listeners, the starting call included.
    Q_EMIT avance(p);
    // Repaint and take the user's scrolling between tables and every few thousand rows.
    QCoreApplication::processEvents();
}
