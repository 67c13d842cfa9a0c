#include "golden.h"
#include "model/deductions.h"
#include "model/sort.h"
#include "previewwatch.h"
#include "print/standingspage.h"
#include "seasons.h"
#include "smalldisk.h"
#include "storage/tablefile.h"
#include "ui/frm1.h"
#include "ui/messages.h"
#include "ui/printing.h"
#include "ui/printpreview.h"
#include "windowtest.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(Table)

namespace {

const QDate kPrinted(2026, 12, 17);

// Twenty teams with names as long as real club names get, in no sorted order,
// with three-digit numbers in every column.
Table twentyLongNames()
{
    Table table;
    table.teamCount = QStringLiteral("20");
    table.tournament = QStringLiteral("Первенство Верхнеуральского района 2026");
    for (int row = 1; row <= kRows; ++row) {
        table.name(row) = QStringLiteral("Металлургзаводчане Верхнеуральска-%1").arg(row);
        for (int column = 1; column <= kColumns; ++column)
            table.cell(row, column) = QString::number((row * 37 + column * 101) % 1000);
    }
    table.cell(7, GoalsAgainst) = QStringLiteral("-5");
    return table;
}

// A name far longer than the paper is wide at the usual size.
Table oneVeryLongName()
{
    Table table = twentyLongNames();
    table.teamCount = QStringLiteral("2");
    table.name(2) = QStringLiteral("Сборная ветеранов ").repeated(8).trimmed();
    return table;
}

// A real season's final table, two clubs with points deducted.
Table deductedSeason()
{
    const Table season = premierLeague2023();
    return sortStandings(season, keysForPriority(season.priority)).value();
}

Table fromFile(const QString &name)
{
    const Outcome<StoredTable> stored = readTableFile(golden(name));
    if (!stored.ok())
        qFatal("cannot read %s", qPrintable(name));
    return openedTable(Table(), stored.value());
}

// A row as it reads on the page with blanks collapsed: label, name, the four
// counts, the goals around their dash, the points.
QString expectedRow(const Table &table, int row)
{
    QStringList words{QStringLiteral("%1.").arg(row), table.name(row)};
    for (int column = Games; column <= GoalsFor; ++column)
        words << table.cell(row, column);
    words << QStringLiteral("-") << table.cell(row, GoalsAgainst) << table.cell(row, Points);
    return words.join(QLatin1Char(' ')).simplified();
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

// Sends a letter key as a keyboard with a Russian layout does.
void pressLetter(QWidget *target, QChar letter, Qt::KeyboardModifiers modifiers = {})
{
    const int key = letter.toUpper().unicode();
    const QString text = modifiers ? QString() : QString(letter);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

class PrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { printing::searchFirst(QStringLiteral(VELMAR_PRINT_MODULE_FOLDER)); }
    void cleanupTestCase() { closeAllWindows(); }

    void printsTheTableOnOneA4Page_data();
    void printsTheTableOnOneA4Page();
    void refusesATableItCannotShow_data();
    void refusesATableItCannotShow();

    void menuItemStandsBetweenSaveAndExit();
    void programStartsWithoutPrintSupport();
    void commandWithoutItsModuleSaysWhy_data();
    void commandWithoutItsModuleSaysWhy();
    void commandPreviewsTheTableAsItStands_data();
    void commandPreviewsTheTableAsItStands();
    void refusedTableOpensNoPreview_data();
    void refusedTableOpensNoPreview();
    void printingIntoAFileKeepsAnOldOneUntilTheNewIsWhole_data();
    void printingIntoAFileKeepsAnOldOneUntilTheNewIsWhole();
    void aPrinterThatFailsIsReported();

private:
    QTemporaryDir m_dir;
};

void PrintTest::printsTheTableOnOneA4Page_data()
{
    QTest::addColumn<Table>("table");
    QTest::newRow("three teams, the worked example") << fromFile(QStringLiteral("three_teams.tab"));
    QTest::newRow("twenty teams with long names, unsorted, three-digit numbers")
        << twentyLongNames();
    QTest::newRow("a name of 143 characters, the table scaled to the paper") << oneVeryLongName();
    QTest::newRow("twenty teams: empty cells, cut-off names, no tournament name")
        << fromFile(QStringLiteral("twenty_teams.tab"));
    QTest::newRow("a real season with two deductions, noted under the table") << deductedSeason();
}

void PrintTest::printsTheTableOnOneA4Page()
{
    QFETCH(Table, table);
    const Outcome<StandingsPage> page = StandingsPage::of(table, kPrinted);
    QVERIFY2(page.ok(), qPrintable(page.message()));

    const QString pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(StandingsPage::pageLayout());
    QVERIFY(page.value().print(pdfPrinter(printer, pdf)));

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts \\(A4\\)"))
            .match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    QVERIFY2(size.captured(1).toDouble() < size.captured(2).toDouble(), "not portrait");

    // Every line of the page in order: heading, header, the rows 1..n, the date.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
    QCOMPARE(text.count(QLatin1Char('\f')), 1);
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    const int teams = table.teamCount.toInt();
    QStringList expected;
    if (!table.tournament.isEmpty())
        expected << table.tournament;
    expected << QStringLiteral("И В Н П М О");
    for (int row = 1; row <= teams; ++row)
        expected << expectedRow(table, row);
    if (hasDeductions(table))
        expected << deductionNote(table);
    expected << QStringLiteral("Дата печати: 17.12.2026");
    QStringList read;
    for (const QString &line : lines)
        read << line.simplified();
    // The note wraps at the paper's edge; its lines read as one.
    const int noteStart = (table.tournament.isEmpty() ? 1 : 2) + teams;
    while (hasDeductions(table) && read.size() > expected.size())
        read[noteStart] += QLatin1Char(' ') + read.takeAt(noteStart + 1);
    QCOMPARE(read, expected);

    // The columns line up: the points, right-aligned, end where the header's О does.
    const int header = table.tournament.isEmpty() ? 0 : 1;
    const qsizetype pointsEnd = lines.at(header).lastIndexOf(QStringLiteral("О")) + 1;
    for (int row = 1; row <= teams; ++row) {
        QString line = lines.at(header + row);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        if (!table.cell(row, Points).isEmpty())
            QCOMPARE(line.size(), pointsEnd);
    }
}

void PrintTest::refusesATableItCannotShow_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message");
    QTest::newRow("count emptied by applying one team")
        << ""
        << "Количество команд «» должно быть целым числом от 2 до 20.";
    QTest::newRow("count beyond 20")
        << "21"
        << "Количество команд «21» должно быть целым числом от 2 до 20.";
    QTest::newRow("one team") << "1"
                              << "Количество команд «1» должно быть целым числом от 2 до 20.";
    QTest::newRow("fractional count")
        << "12.5"
        << "Количество команд «12.5» должно быть целым числом от 2 до 20.";
    QTest::newRow("not a number") << "x"
                                  << "Количество команд «x» должно быть целым числом от 2 до 20.";
}

void PrintTest::refusesATableItCannotShow()
{
    QFETCH(QString, count);
    QFETCH(QString, message);
    Table table = twentyLongNames();
    table.teamCount = count;
    const Outcome<StandingsPage> page = StandingsPage::of(table, kPrinted);
    QVERIFY(!page.ok());
    QCOMPARE(page.message(), message);
}

void PrintTest::menuItemStandsBetweenSaveAndExit()
{
    frm1 *main = openMainWindow();
    auto *file = main->findChild<QMenu *>(QStringLiteral("mnufile"));
    QVERIFY(file);
    QStringList names;
    QString keys;
    for (QAction *action : file->actions()) {
        names << action->objectName();
        const qsizetype amp = action->text().indexOf(QLatin1Char('&'));
        keys += action->text().at(amp + 1).toUpper();
    }
    QCOMPARE(names, QStringList({"mnun", "mnuo", "mnurecent", "mnusave", "mnus", "mnup", "mnuv"}));
    auto *print = main->findChild<QAction *>(QStringLiteral("mnup"));
    QCOMPARE(print->text(), QStringLiteral("&Печать таблицы..."));
    QCOMPARE(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    QCOMPARE(keys.count(QStringLiteral("П")), 1);
}

// Qt's print support is loaded with the print module on the first print, not
// with the program.
void PrintTest::programStartsWithoutPrintSupport()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELMAR_PROGRAM), QStringList());
    QVERIFY(program.waitForStarted());
    // Every library the program links is mapped before its first instruction.
    const auto mappedFiles = [&program] {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
        return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    };
    QTRY_VERIFY(mappedFiles().contains("libQt6Widgets"));
    const QByteArray mapped = mappedFiles();
    program.kill();
    program.waitForFinished();
    QVERIFY2(!mapped.contains("libQt6PrintSupport"), mapped.constData());
}

void PrintTest::commandWithoutItsModuleSaysWhy_data()
{
    QTest::addColumn<QByteArray>("module"); // what stands in for it; none when empty
    QTest::addColumn<QString>("reason");
    QTest::newRow("not installed")
        << QByteArray() << QStringLiteral("не найден ни в одной из папок: «");
    QTest::newRow("not a library")
        << QByteArray("not a library\n") << QStringLiteral("velmar-print.so» не загружается: ");
}

void PrintTest::commandWithoutItsModuleSaysWhy()
{
    QFETCH(QByteArray, module);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    if (!module.isEmpty()) {
        QFile file(folder.filePath(QStringLiteral("velmar-print.so")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(module) == module.size());
    }
    printing::searchFirst(folder.path());
    frm1 *main = openMainWindow();
    loadTable(main, fromFile(QStringLiteral("three_teams.tab")));
    const Table before = main->snapshot();
    MessageRecorder recorder;
    PreviewWatch watch(m_dir.filePath(QStringLiteral("without-module.pdf")));

    main->findChild<QAction *>(QStringLiteral("mnup"))->trigger();
    QTest::qWait(100);
    printing::searchFirst(QStringLiteral(VELMAR_PRINT_MODULE_FOLDER));

    QCOMPARE(watch.opened, 0);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages.first().title, QStringLiteral("Предупреждение"));
    QVERIFY2(
        recorder.lastText().startsWith(QStringLiteral("Таблица не напечатана.\nМодуль печати ")) &&
            recorder.lastText().contains(reason) &&
            recorder.lastText().contains(QDir::toNativeSeparators(folder.path())),
        qPrintable(recorder.lastText()));
    QVERIFY(main->snapshot() == before);
}

void PrintTest::commandPreviewsTheTableAsItStands_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Alt+Ф, then П") << true;
    QTest::newRow("Ctrl+P") << false;
}

void PrintTest::commandPreviewsTheTableAsItStands()
{
    QFETCH(bool, byMenu);
    frm1 *main = openMainWindow();
    Table table = twentyLongNames();
    table.teamCount = QStringLiteral("5");
    loadTable(main, table);
    const Table before = main->snapshot();
    activate(main);

    const QString pdf = m_dir.filePath(QStringLiteral("preview-%1.pdf").arg(byMenu));
    MessageRecorder recorder;
    PreviewWatch watch(pdf);
    if (byMenu) {
        pressLetter(main, QChar(u'ф'), Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        pressLetter(QApplication::activePopupWidget(), QChar(u'п'));
    } else {
        QTest::keyClick(main, Qt::Key_P, Qt::ControlModifier);
    }
    QTRY_COMPARE(watch.opened, 1);

    QVERIFY(recorder.messages.isEmpty());
    QCOMPARE(watch.title, QStringLiteral("Печать таблицы"));
    QVERIFY(watch.buttons > 0);
    QCOMPARE(watch.unreachable, QStringList());
    QVERIFY2(watch.unnamed.isEmpty(), qPrintable(watch.unnamed.join(QLatin1Char(' '))));
    QCOMPARE(watch.pages, 1);
    QCOMPARE(watch.layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(watch.layout.orientation(), QPageLayout::Portrait);
    // The preview shows rows 1..5 in the window's order, and nothing is sorted or written back.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
    QStringList rows;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("Металлургзаводчане")))
            rows << line.simplified();
    }
    QStringList expected;
    for (int row = 1; row <= 5; ++row)
        expected << expectedRow(before, row);
    QCOMPARE(rows, expected);
    QVERIFY(main->snapshot() == before);
}

void PrintTest::refusedTableOpensNoPreview_data()
{
    const auto countRule = [](const QString &count) {
        return QStringLiteral("Количество команд «%1» должно быть целым числом от 2 до 20.")
            .arg(count);
    };
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("count emptied by applying one team") << "" << countRule("");
    QTest::newRow("count beyond 20 left by a writer of the count") << "25" << countRule("25");
    QTest::newRow("count out of step with the twenty rows shown")
        << "14"
        << "В поле «Количество команд» стоит 14, а в таблице 20 команд: нажмите «>>>» или "
           "верните 20.";
}

void PrintTest::refusedTableOpensNoPreview()
{
    QFETCH(QString, count);
    QFETCH(QString, refusal);
    frm1 *main = openMainWindow();
    loadTable(main, twentyLongNames());
    main->kolvo()->setText(count);
    const Table before = main->snapshot();

    MessageRecorder recorder;
    PreviewWatch watch(m_dir.filePath(QStringLiteral("refused.pdf")));
    main->findChild<QAction *>(QStringLiteral("mnup"))->trigger();
    QTest::qWait(200);

    QCOMPARE(watch.opened, 0);
    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages.first().title, QStringLiteral("Предупреждение"));
    QCOMPARE(recorder.lastText(), refusal);
    QVERIFY(main->snapshot() == before);
}

void PrintTest::printingIntoAFileKeepsAnOldOneUntilTheNewIsWhole_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");
    QTest::newRow("room enough: the old file is replaced") << "room"
                                                           << "";
    QTest::newRow("a full disk") << "full"
                                 << "не хватает места";
    QTest::newRow("a folder that does not exist") << "missing"
                                                  << "не существует";
    QTest::newRow("a table of the program is never replaced by a page")
        << "table"
        << "хранится таблица «Вельмар»";
}

void PrintTest::printingIntoAFileKeepsAnOldOneUntilTheNewIsWhole()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);
    const QString disk = m_dir.filePath(QStringLiteral("disk-") + where);
    QVERIFY(QDir().mkpath(disk));
    const bool small = where == QLatin1String("full");
    if (small && !mountSmallDisk(disk))
        QSKIP("mounting a small disk needs privileges this run does not have");
    const QString pdf = where == QLatin1String("missing")
                            ? QDir(disk).filePath(QStringLiteral("nowhere/old.pdf"))
                            : QDir(disk).filePath(QStringLiteral("old.pdf"));
    const QByteArray old = where == QLatin1String("table")
                               ? golden(QStringLiteral("three_teams.tab"))
                               : QByteArray("%PDF-1.4 an older print\n");
    if (where != QLatin1String("missing")) {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    if (small)
        fillDisk(disk);
    const Outcome<StandingsPage> page = StandingsPage::of(twentyLongNames(), kPrinted);
    QVERIFY(page.ok());
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(StandingsPage::pageLayout());
    MessageRecorder recorder;

    printPage(nullptr, page.value(), pdfPrinter(printer, pdf), &messages::warn);

    QFile file(pdf);
    const QByteArray after = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    if (small)
        unmountSmallDisk(disk);
    if (reason.isEmpty()) {
        QVERIFY(recorder.messages.isEmpty());
        QVERIFY(after.startsWith("%PDF") && after.trimmed().endsWith("%%EOF"));
        return;
    }
    QCOMPARE(recorder.messages.size(), 1);
    QVERIFY2(recorder.lastText().startsWith(
                 QStringLiteral("Таблица не напечатана в файл «%1».").arg(pdf)) &&
                 recorder.lastText().contains(reason),
             qPrintable(recorder.lastText()));
    QCOMPARE(after, where == QLatin1String("missing") ? QByteArray() : old);
}

void PrintTest::aPrinterThatFailsIsReported()
{
    const Outcome<StandingsPage> page = StandingsPage::of(twentyLongNames(), kPrinted);
    QVERIFY(page.ok());
    // A printer with nowhere to print refuses the page, as one that is out of reach does.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    MessageRecorder recorder;

    printPage(nullptr, page.value(), &printer, &messages::warn);

    QCOMPARE(recorder.messages.size(), 1);
    QCOMPARE(recorder.messages.first().title, QStringLiteral("Предупреждение"));
    QCOMPARE(recorder.lastText(),
             QStringLiteral("Таблица не напечатана.\nПринтер не принял страницу."));
}

QTEST_MAIN(PrintTest)
#include "tst_print.moc"
