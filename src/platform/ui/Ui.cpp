/*
 * Keeps the program-wide Ui pointer and runs handlers so that their exceptions become error boxes
 * and do not end the program. Until install() is called, current() returns a headless fallback
 * that writes messages and errors to stderr. The file also works out the extension a saved name
 * must get from the file dialog's filter.
 */
#include "platform/ui/Ui.h"

#include "platform/config/Secrets.h"
#include "platform/db/DbError.h"

#include <QFileInfo>

namespace ui {

namespace {
// Not owned; null until install(). current() falls back to StderrUi while it is null.
Ui* installed = nullptr;

// Used until the program installs its own: messages go to stderr.
class StderrUi : public HeadlessUi {
public:
    void message(const QString& text) override { fprintf(stderr, "%s\n", qPrintable(text)); }
    void error(const QString& text) override { fprintf(stderr, "%s\n", qPrintable(text)); }
};
// The extensions of one filter entry: "Libro (*.xls *.xlt)" -> xls, xlt.
QStringList filterExtensions(const QString& entry) {
    // The last parentheses are used, so "Libro (2003) (*.xls)" yields xls. An entry with no
    // parentheses is read whole, as in "*.txt *.csv".
    const qsizetype open = entry.lastIndexOf(u'('), close = entry.lastIndexOf(u')');
    const QString patterns = open >= 0 && close > open ? entry.mid(open + 1, close - open - 1) : entry;
    QStringList extensions;
    for (const QString& p : patterns.split(u' ', Qt::SkipEmptyParts))
        if (p.startsWith(QLatin1String("*.")) && p.size() > 2 && !p.mid(2).contains(u'*'))
            extensions << p.mid(2);
    return extensions;
}
} // namespace

QString withFilterSuffix(const QString& path, const QString& filter, const QString& selected) {
    // For example, "datos.txt" with filter "Libro (*.xls);;Texto (*.txt)" and selected "Libro
    // (*.xls)" gives "datos.xls", because txt belongs to another entry. "datos.v2" gives
    // "datos.v2.xls", because v2 belongs to no entry.
    const QStringList wanted = filterExtensions(selected);
    if (wanted.isEmpty())
        return path;
    const QString suffix = QFileInfo(path).suffix();
    if (wanted.contains(suffix, Qt::CaseInsensitive))
        return path;
    QStringList others;
    for (const QString& entry : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts))
        others << filterExtensions(entry);
    if (!suffix.isEmpty() && others.contains(suffix, Qt::CaseInsensitive))
        return path.left(path.size() - suffix.size()) + wanted.first();
    return path + u'.' + wanted.first();
}

Ui& current() {
    static StderrUi fallback;
    // The fallback is a function-local static, so it exists from the first call on even when
    // nothing has been installed.
    return installed ? *installed : fallback;
}

Ui* install(Ui* ui) {
    Ui* previous = installed;
    // Returns the previous interface so that a caller, such as a test, can put it back afterwards.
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
        // The error goes to whichever Ui is current when the handler fails.
        current().error(errorText(e));
    } catch (...) {
        current().error(QStringLiteral("Error desconocido."));
    }
    return false;
}

} // namespace ui
