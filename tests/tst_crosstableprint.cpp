#include "model/crosstable.h"
#include "model/sort.h"
#include "previewwatch.h"
#include "print/crosstablepage.h"
#include "seasons.h"
#include "ui/messages.h"
#include "ui/printing.h"
#include "ui/printpreview.h"
#include "windowtest.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(CrossTable)

namespace {

const QDate kPrinted(2026, 12, 17);

Match played(const QString &home, const QString &away, int homeGoals, int awayGoals)
{
    Match match;
    match.home = home;
    match.away = away;
    match.homeGoals = homeGoals;
    match.awayGoals = awayGoals;
    return match;
}

CrossTable crossOf(const Table &table, const QList<Match> &matches)
{
    const Outcome<CrossTable> cross = crossTableOf(table, matches);
    if (!cross.ok())
        qFatal("no cross table: %s", qPrintable(cross.message()));
    return cross.value();
}

CrossTable season()
{
    const Table typed = premierLeague2023();
    return crossOf(sortStandings(typed, keysForPriority(typed.priority)).value(),
                   premierLeague2023Matches());
}

// Three teams, each pair met twice at each home: two results a cell.
CrossTable twiceAtHome()
{
    Table table;
    table.teamCount = QStringLiteral("3");
    table.name(1) = QStringLiteral("Искра");
    table.name(2) = QStringLiteral("Заря");
    table.name(3) = QStringLiteral("Луч");
    QList<Match> matches;
    for (int home = 1; home <= 3; ++home) {
        for (int away = 1; away <= 3; ++away) {
            if (home != away) {
                matches << played(table.name(home), table.name(away), home, away)
                        << played(table.name(home), table.name(away), away, 0);
            }
        }
    }
    matches << played(QStringLiteral("Факел"), table.name(1), 1, 1);
    return crossOf(table, matches);
}

// Twenty teams whose names run far beyond any room on the paper.
CrossTable longNames()
{
    Table table;
    table.tournament = QStringLiteral("Первенство района");
    for (int row = 1; row <= kRows; ++row)
        table.name(row) =
            QStringLiteral("Сборная ветеранов Верхнеуральского металлургического завода №%1")
                .arg(row);
    QList<Match> matches;
    for (int home = 1; home <= kRows; ++home) {
        for (int away = 1; away <= kRows; ++away) {
            if (home != away)
                matches << played(table.name(home), table.name(away), (home + away) % 11, home % 3);
        }
    }
    return crossOf(table, matches);
}

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("%s could not run (poppler-utils missing?): %s", qPrintable(program),
                 qPrintable(process.errorString()));
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The lines of the page as pdftotext reads them, blanks collapsed, empty
// lines left out.
QStringList pageLines(const QString &pdf)
{
    QStringList lines;
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    }
    return lines;
}

// A row's first line as it reads on the page: number, name, the first
// result of each cell, games, points.
QString firstLine(const CrossTable &cross, int row, const QString &name)
{
    QStringList words{QStringLiteral("%1.").arg(row + 1), name};
    for (int column = 0; column < cross.size(); ++column) {
        if (!cross.resultsAt(row, column).isEmpty())
            words << cross.resultsAt(row, column).first();
    }
    words << QString::number(cross.games.at(row)) << QString::number(cross.points.at(row));
    return words.join(QLatin1Char(' '));
}

} // namespace

class CrossTablePrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { printing::searchFirst(QStringLiteral(VELMAR_PRINT_MODULE_FOLDER)); }
    void cleanupTestCase() { closeAllWindows(); }

    void printsTheCrossTableOnOneA4Page_data();
    void printsTheCrossTableOnOneA4Page();
    void aWholeSeasonStaysReadable();
    void previewPrintsThroughTheModule();
    void thePreviewsPrintAnswersCtrlP();

private:
    QTemporaryDir m_dir;
};

void CrossTablePrintTest::printsTheCrossTableOnOneA4Page_data()
{
    QTest::addColumn<CrossTable>("cross");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("namesCut");

    QTest::newRow("three teams, two meetings a cell, one match left out: portrait")
        << twiceAtHome() << false << false;
    QTest::newRow("a real season of twenty teams: landscape, whole names")
        << season() << true << false;
    QTest::newRow("twenty names longer than the paper allows: landscape, cut")
        << longNames() << true << true;
}

void CrossTablePrintTest::printsTheCrossTableOnOneA4Page()
{
    QFETCH(CrossTable, cross);
    QFETCH(bool, landscape);
    QFETCH(bool, namesCut);

    const CrossTablePage page(cross, kPrinted);
    QCOMPARE(page.pageLayout().orientation(),
             landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QCOMPARE(page.pageLayout().pageSize().id(), QPageSize::A4);

    // As the print path writes it: through a printer into a PDF file.
    const QString pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(page.pageLayout());
    MessageRecorder recorder;
    printPage(nullptr, page, pdfPrinter(printer, pdf), &messages::warn);
    QVERIFY2(recorder.messages.isEmpty(), qPrintable(recorder.lastText()));

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts \\(A4\\)"))
            .match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    QCOMPARE(size.captured(1).toDouble() > size.captured(2).toDouble(), landscape);

    const QStringList lines = pageLines(pdf);
    QVERIFY2(lines.size() > cross.size() + 2, qPrintable(lines.join(u'\n')));
    QCOMPARE(lines.first(), cross.tournament.isEmpty()
                                ? QStringLiteral("Шахматка")
                                : cross.tournament + QStringLiteral(". Шахматка"));
    QStringList header;
    for (int column = 1; column <= cross.size(); ++column)
        header << QString::number(column);
    header << QStringLiteral("И") << QStringLiteral("О");
    QCOMPARE(lines.at(1), header.join(QLatin1Char(' ')));

    int at = 2;
    for (int row = 0; row < cross.size(); ++row, ++at) {
        const QString &name = cross.teams.at(row);
        QString shown = name;
        if (namesCut) {
            // The name's beginning, then the ellipsis; nothing of its end.
            const QString line = lines.at(at);
            const qsizetype ellipsis = line.indexOf(QChar(0x2026));
            QVERIFY2(ellipsis > 12, qPrintable(line));
            shown = line.mid(line.indexOf(u' ') + 1).left(ellipsis - line.indexOf(u' '));
            QVERIFY2(name.startsWith(shown.chopped(1)), qPrintable(line));
            QVERIFY(shown.size() < name.size());
        }
        QCOMPARE(lines.at(at), firstLine(cross, row, shown));
        int more = 0;
        for (int column = 0; column < cross.size(); ++column)
            more = std::max(more, static_cast<int>(cross.resultsAt(row, column).size()) - 1);
        for (int line = 1; line <= more; ++line) {
            QStringList results;
            for (int column = 0; column < cross.size(); ++column)
                results << cross.resultsAt(row, column).value(line);
            QCOMPARE(lines.at(++at), results.join(QLatin1Char(' ')).simplified());
        }
    }
    QString note = lines.mid(at, lines.size() - at - 1).join(QLatin1Char(' '));
    QVERIFY2(note.startsWith(QStringLiteral("В строке команды — её матчи дома")), qPrintable(note));
    QCOMPARE(note.contains(leftOutNote(cross)), true);
    QCOMPARE(note.contains(QStringLiteral("Не показано матчей")), cross.leftOut > 0);
    QCOMPARE(lines.last(), QStringLiteral("Дата печати: 17.12.2026"));
}

// At twenty teams the grid's text on paper is no smaller than 7 points:
// pdftotext's boxes of the clubs' names are as tall as the text.
void CrossTablePrintTest::aWholeSeasonStaysReadable()
{
    const CrossTablePage page(season(), kPrinted);
    const std::optional<QByteArray> bytes = page.pdf(page.pageLayout(), 1200, QString());
    QVERIFY(bytes);
    const QString pdf = m_dir.filePath(QStringLiteral("season.pdf"));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size());
    file.close();
    const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, "-"});
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"
        "Вулверхэмптон</word>"));
    const QRegularExpressionMatch found = word.match(boxes);
    QVERIFY2(found.hasMatch(), qPrintable(boxes.left(2000)));
    const double height = found.captured(4).toDouble() - found.captured(2).toDouble();
    QVERIFY2(height >= 7, qPrintable(QString::number(height)));
}

// The print command's road: the module loaded on demand opens Qt's preview of
// the page on the paper the page asks for, and prints it into a file.
void CrossTablePrintTest::previewPrintsThroughTheModule()
{
    const QString pdf = m_dir.filePath(QStringLiteral("preview.pdf"));
    PreviewWatch watch(pdf);
    MessageRecorder recorder;
    printing::previewCrossTable(nullptr, season());
    QCOMPARE(watch.opened, 1);
    QVERIFY2(recorder.messages.isEmpty(), qPrintable(recorder.lastText()));
    QCOMPARE(watch.title, QStringLiteral("Печать шахматки"));
    QCOMPARE(watch.document, QStringLiteral("Премьер-лига 2023-24 — шахматка"));
    QCOMPARE(watch.layout.orientation(), QPageLayout::Landscape);
    const QStringList lines = pageLines(pdf);
    QVERIFY2(lines.size() > 22, qPrintable(lines.join(u'\n')));
    QCOMPARE(lines.first(), QStringLiteral("Премьер-лига 2023/24. Шахматка"));
    QVERIFY2(lines.at(2).startsWith(QStringLiteral("1. Манчестер Сити ")), qPrintable(lines.at(2)));
}

// Qt's preview offers its print command only on a tool-bar button; the
// program gives it Ctrl+P so that the keyboard reaches it (the road presses
// it on a real display).
void CrossTablePrintTest::thePreviewsPrintAnswersCtrlP()
{
    QStringList withCtrlP;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        for (QAction *action : preview->findChildren<QAction *>()) {
            if (action->shortcut() == QKeySequence(QKeySequence::Print))
                withCtrlP << action->text();
        }
        preview->reject();
    });
    look.start(50);
    printing::previewCrossTable(nullptr, twiceAtHome());
    look.stop();
    QCOMPARE(withCtrlP, QStringList{QCoreApplication::translate("QPrintPreviewDialog", "Print")});
}

QTEST_MAIN(CrossTablePrintTest)
#include "tst_crosstableprint.moc"
