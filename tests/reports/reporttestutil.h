#pragma once
// Helpers of the report tests: fixtures, print jobs caught as PDF files, page counts.
#include "platform/data/ado.h"
#include "platform/reports/report.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

namespace reporttest {

// Runs the statements of a fixture file under tests/data.
inline void loadFixture(TestEnv& env, const QString& relative) {
    QFile file(TestEnv::testData(relative));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(relative));
    const QStringList statements = QString::fromUtf8(file.readAll()).split(QStringLiteral(";\n"));
    for (const QString& statement : statements) {
        QStringList lines = statement.split(QLatin1Char('\n'));
        lines.removeIf([](const QString& l) { return l.trimmed().startsWith(QStringLiteral("--")); });
        const QString sql = lines.join(QLatin1Char('\n')).trimmed();
        if (!sql.isEmpty()) env.exec(sql);
    }
}

inline QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// The pages of a PDF file, counted from its page objects.
inline int pdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(file.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    return int(text.count(page));
}

// Catches every print job as a Letter-sized PDF and remembers whether a dialog was asked for.
struct PrintCatcher {
    QString pdf;
    QList<bool> dialogs;
    bool accept = true;
    explicit PrintCatcher(const QString& file = QString()) : pdf(file) {
        report::PrintService::setSetup([this](QPrinter& printer, bool showDialog, const QString& suggested) {
            dialogs << showDialog;
            if (!accept) return false;
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf.isEmpty() ? suggested : pdf);
            if (pdf.isEmpty()) pdf = suggested;
            return true;
        });
    }
};

}  // namespace reporttest
