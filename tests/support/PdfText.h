#pragma once

#include <QProcess>
#include <QString>
#include <stdexcept>

// The text of a PDF file as pdftotext reads it, -layout (columns kept side by side, a form feed after
// each page). Throws when pdftotext cannot read it.
inline QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("pdftotext cannot read " + path.toStdString() + ": " +
                                 p.readAllStandardError().toStdString());
    return QString::fromUtf8(p.readAllStandardOutput());
}
