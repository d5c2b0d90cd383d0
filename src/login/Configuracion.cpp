/*
 * Builds the first-start settings dialog and writes the settings file through
 * config::writeSettings. pideConfiguracion shows the dialog only when no file exists at the path.
 * Guardar checks the five central fields, asks before replacing an existing settings or key file,
 * then writes and accepts; Cancelar rejects. fromWidgets is where the widgets become
 * config::Settings.
 */
#include "login/Configuracion.h"

#include "platform/ui/Ui.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Each line edit gets an object name, and secret ones echo masked. The parent owns each widget.
QLineEdit* edit(QWidget* parent, const char* name, bool secret = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (secret)
        e->setEchoMode(QLineEdit::Password);
    return e;
}
} // namespace

TFrConfiguracion::TFrConfiguracion(QString path, QWidget* parent) : QDialog(parent), path_(std::move(path)) {
    setObjectName(QStringLiteral("FrConfiguracion"));
    setWindowTitle(QStringLiteral("Configuracion"));
    setModal(true);

    Edt_Servidor = edit(this, "Edt_Servidor");
    Spin_Puerto = new QSpinBox(this);
    Spin_Puerto->setObjectName(QStringLiteral("Spin_Puerto"));
    // The port stays in 1..65535 and starts at 3306, the MySQL default.
    Spin_Puerto->setRange(1, 65535);
    Spin_Puerto->setValue(3306);
    Edt_BaseDeDatos = edit(this, "Edt_BaseDeDatos");
    Edt_Usuario = edit(this, "Edt_Usuario");
    Edt_Clave = edit(this, "Edt_Clave", true);
    Edt_LlaveAES = edit(this, "Edt_LlaveAES", true);
    Edt_Web = edit(this, "Edt_Web");
    Edt_Web->setPlaceholderText(QStringLiteral("https://liga.example.com"));
    Edt_FtpServidor = edit(this, "Edt_FtpServidor");
    Edt_FtpServidor->setPlaceholderText(QStringLiteral("servidor:21"));
    Edt_FtpUsuario = edit(this, "Edt_FtpUsuario");
    Edt_FtpClave = edit(this, "Edt_FtpClave", true);
    Edt_Respaldos = edit(this, "Edt_Respaldos");
    // The backup folder starts filled with the configured default, so saving without touching it
    // keeps that folder.
    Edt_Respaldos->setText(config::defaultBackupFolder());
    Btn_Carpeta = new QPushButton(QStringLiteral("..."), this);
    Btn_Carpeta->setObjectName(QStringLiteral("Btn_Carpeta"));

    auto* server = new QHBoxLayout;
    server->addWidget(Edt_Servidor, 1);
    server->addWidget(new QLabel(QStringLiteral("Puerto:"), this));
    server->addWidget(Spin_Puerto);
    auto* backup = new QHBoxLayout;
    backup->addWidget(Edt_Respaldos, 1);
    backup->addWidget(Btn_Carpeta);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Servidor central:"), server);
    form->addRow(QStringLiteral("Base de datos:"), Edt_BaseDeDatos);
    form->addRow(QStringLiteral("Usuario:"), Edt_Usuario);
    form->addRow(QStringLiteral("Clave:"), Edt_Clave);
    form->addRow(QStringLiteral("Llave de acceso:"), Edt_LlaveAES);
    form->addRow(QStringLiteral("Direccion web:"), Edt_Web);
    form->addRow(QStringLiteral("Servidor FTP:"), Edt_FtpServidor);
    form->addRow(QStringLiteral("Usuario FTP:"), Edt_FtpUsuario);
    form->addRow(QStringLiteral("Clave FTP:"), Edt_FtpClave);
    form->addRow(QStringLiteral("Carpeta de respaldos:"), backup);

    Btn_Guardar = new QPushButton(QStringLiteral("Guardar"), this);
    Btn_Guardar->setObjectName(QStringLiteral("Btn_Guardar"));
    Btn_Guardar->setDefault(true);
    Btn_Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Btn_Cancelar->setObjectName(QStringLiteral("Btn_Cancelar"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Btn_Guardar, QDialogButtonBox::AcceptRole);
    buttons->addButton(Btn_Cancelar, QDialogButtonBox::RejectRole);

    auto* intro = new QLabel(
        QStringLiteral(
            "No hay archivo de configuracion. Los datos se guardaran en %1, con las claves cifradas.")
            .arg(path_),
        this);
    intro->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Both handlers run through ui::connectGuarded; Cancelar only rejects, so it is connected
    // directly.
    ui::connectGuarded(Btn_Carpeta, &QPushButton::clicked, this, &TFrConfiguracion::Btn_CarpetaClick);
    ui::connectGuarded(Btn_Guardar, &QPushButton::clicked, this, &TFrConfiguracion::Btn_GuardarClick);
    connect(Btn_Cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

config::Settings TFrConfiguracion::fromWidgets() const {
    config::Settings s;
    // Server and port join into one value: host " db1 " with port 3307 gives "db1:3307".
    s.centralServer =
        Edt_Servidor->text().trimmed() + QLatin1Char(':') + QString::number(Spin_Puerto->value());
    s.centralDatabase = Edt_BaseDeDatos->text().trimmed();
    s.centralUser = Edt_Usuario->text().trimmed();
    // Passwords and the key are kept untrimmed, so surrounding spaces stay part of the secret; the
    // other text fields are trimmed.
    s.centralPassword = Edt_Clave->text();
    s.aesKey = Edt_LlaveAES->text();
    s.webBaseUrl = Edt_Web->text().trimmed();
    s.ftpServer = Edt_FtpServidor->text().trimmed();
    s.ftpUser = Edt_FtpUsuario->text().trimmed();
    s.ftpPassword = Edt_FtpClave->text();
    s.backupFolder = Edt_Respaldos->text().trimmed();
    return s;
}

void TFrConfiguracion::Btn_CarpetaClick() {
    const QString folder =
        ui::current().directoryName(QStringLiteral("Carpeta de respaldos"), Edt_Respaldos->text());
    // An empty folder name leaves the field as it was.
    if (!folder.isEmpty())
        Edt_Respaldos->setText(folder);
}

void TFrConfiguracion::Btn_GuardarClick() {
    const struct {
        QLineEdit* edit;
        const char* text;
    } required[] = {
        {Edt_Servidor, "Indique el servidor central."}, {Edt_BaseDeDatos, "Indique la base de datos."},
        {Edt_Usuario, "Indique el usuario."},           {Edt_Clave, "Indique la clave."},
        {Edt_LlaveAES, "Indique la llave de acceso."},
    };
    // Checks go in form order and stop at the first blank field (after trimming), focusing it
    // after the message. Web, FTP and backup fields may stay empty. A password of only spaces
    // fails here, though it is stored untrimmed.
    for (const auto& r : required)
        if (r.edit->text().trimmed().isEmpty()) {
            ui::current().message(QString::fromUtf8(r.text));
            r.edit->setFocus();
            return;
        }
    // A key left from an earlier file opens nothing without its file: replace it when the user agrees.
    const QString key = config::keyFileBeside(path_);
    // The question names the settings file when it exists, else the leftover key file. replace is
    // passed on to writeSettings.
    const bool replace = QFileInfo::exists(key) || QFileInfo::exists(path_);
    if (replace && !ui::current().question(QStringLiteral("Ya existe el archivo %1. ¿Desea reemplazarlo?")
                                               .arg(QFileInfo::exists(path_) ? path_ : key)))
        return;
    // accept runs only after writeSettings returns; if it throws, the dialog stays open.
    config::writeSettings(path_, fromWidgets(), replace);
    accept();
}

bool pideConfiguracion(const QString& path, QWidget* parent) {
    // An existing file is taken as it is, without opening the dialog or reading the file.
    if (QFileInfo::exists(path))
        return true;
    TFrConfiguracion dialog(path, parent);
    // True only after Guardar wrote the file; Cancelar or closing the dialog gives false.
    return dialog.exec() == QDialog::Accepted;
}
