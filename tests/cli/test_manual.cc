// The manual page of kelmaro-cli shows the text of --help word for word.
#include "support/CliRun.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// One line of the manual's no-fill block as the reader sees it: \- is a hyphen, \e a backslash, \& nothing.
QString unescapeTroff(const QString& line) {
    QString plain;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            plain += line[i];
            continue;
        }
        const QChar next = line[++i];
        if (next == '-')
            plain += '-';
        else if (next == 'e')
            plain += '\\';
        else if (next != '&')
            plain += QStringLiteral("\\?"); // an escape this page should not use
    }
    return plain;
}
} // namespace

TEST(Manual, ShowsTheHelpTextWordForWord) {
    QFile page(QStringLiteral(KELMARO_SOURCE_DIR "/packaging/kelmaro-cli.1"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(page.readAll()).split('\n');
    const qsizetype begin = lines.indexOf(".\\\" help-begin");
    const qsizetype end = lines.indexOf(".\\\" help-end");
    ASSERT_GE(begin, 0);
    ASSERT_GT(end, begin + 3);
    ASSERT_EQ(lines[begin + 1], ".nf");
    ASSERT_EQ(lines[end - 1], ".fi");
    QString shown;
    for (qsizetype i = begin + 2; i < end - 1; ++i)
        shown += unescapeTroff(lines[i]) + '\n';

    const CliResult help = runCli({"--help"});
    ASSERT_EQ(help.rc, 0);
    EXPECT_EQ(shown.toStdString(), help.out.toStdString()); // a diff of lines when they differ
}
