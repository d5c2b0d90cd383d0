#include "platform/ui/Ui.h"

#include "platform/config/Secrets.h"
#include "platform/db/DbError.h"

namespace ui {

namespace {
Ui* installed = nullptr;

// Used until the program installs its own: messages go to stderr.
class StderrUi : public HeadlessUi {
public:
    void message(const QString& text) override { fprintf(stderr, "%s\n", qPrintable(text)); }
    void error(const QString& text) override { fprintf(stderr, "%s\n", qPrintable(text)); }
};
} // namespace

Ui& current() {
    static StderrUi fallback;
    return installed ? *installed : fallback;
}

Ui* install(Ui* ui) {
    Ui* previous = installed;
    installed = ui;
    return previous;
}

QString errorText(const std::exception& e) {
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->text();
    if (const auto* c = dynamic_cast<const config::ConfigError*>(&e))
        return c->text();
    return QString::fromUtf8(e.what());
}

bool guarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        current().error(errorText(e));
    } catch (...) {
        current().error(QStringLiteral("Error desconocido."));
    }
    return false;
}

} // namespace ui
