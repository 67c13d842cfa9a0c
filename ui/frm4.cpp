#include "ui/frm4.h"

#include "model/match.h"
#include "model/numbers.h"
#include "storage/files.h"
#include "storage/tablefile.h"
#include "storage/texttable.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/document.h"
#include "ui/filelists.h"
#include "ui/frm1.h"
#include "ui/messages.h"
#include "ui/remembered.h"
#include "ui/replacing.h"
#include "ui/spoken.h"
#include "ui/twips.h"
#include "ui/windowbody.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kOpenTitle = QStringLiteral("Открытие файла");
const QString kSaveTitle = QStringLiteral("Сохранение файла");
const QString kNotOpened = QStringLiteral("Таблица не открыта из файла");
const QString kTableSuffix = QStringLiteral("tab");
const QString kTextSuffix = QStringLiteral("txt");

QString suffixOf(const QString &path)
{
    return QFileInfo(path).suffix().toLower();
}
} // namespace

frm4::frm4(frm1 *main) : m_main(main), m_doc(main->document())
{
    // The title follows the mode the window is opened in.
    QWidget *surface = setUpDialog(this, main,
                                   {QStringLiteral("frm4"), QString(), QSize(6960, 4260),
                                    QPoint(2280, 2415), 0, true})
                           .surface;

    m_label1 = makeLabel(surface, QStringLiteral("Label1"), QString(), QRect(120, 120, 4815, 255));
    m_drv1 = new DriveList(surface);
    m_drv1->setObjectName(QStringLiteral("drv1"));
    nameCombo(m_drv1, QStringLiteral("Диск"));
    placeTwips(m_drv1, 120, 480, 3135, 315);
    m_dir1 = new FolderList(surface);
    m_dir1->setObjectName(QStringLiteral("dir1"));
    m_dir1->setAccessibleName(QStringLiteral("Папки"));
    placeTwips(m_dir1, 120, 960, 3135, 1890);
    m_file1 = new FileList(surface);
    m_file1->setObjectName(QStringLiteral("file1"));
    m_file1->setAccessibleName(QStringLiteral("Файлы"));
    placeTwips(m_file1, 3480, 480, 3135, 2430);
    m_txtf = makeEdit(surface, QStringLiteral("txtf"), QRect(120, 3120, 6495, 285));
    m_txtf->setAccessibleName(QStringLiteral("Путь к файлу"));
    m_cmd1 = makeButton(surface, QStringLiteral("cmd1"), QString(), QRect(120, 3600, 1695, 495));
    QPushButton *cmd2 = makeButton(surface, QStringLiteral("cmd2"), QStringLiteral("&Закрыть"),
                                   QRect(2040, 3600, 1695, 495));
    m_opt1 = makeOption(surface, QStringLiteral("opt1"),
                        QStringLiteral("Файлы \"Вельмар\" (*.tab)"), QRect(3840, 3600, 3015, 255));
    m_opt2 =
        makeOption(surface, QStringLiteral("opt2"),
                   QStringLiteral("Файлы текстовых таблиц (*.txt)"), QRect(3840, 3840, 2775, 255));

    connect(m_drv1, &DriveList::driveChosen, this, &frm4::chooseDrive);
    connect(m_dir1, &FolderList::pathChanged, this, &frm4::chooseFolder);
    connect(m_file1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_txtf->setText(QDir(m_file1->path()).filePath(item->text()));
    });
    // Enter or Space on a file puts it into the path; Enter on the file the
    // path already names is the action, as a double click is.
    connect(m_file1, &FileList::fileChosen, this, [this](QListWidgetItem *item, bool enter) {
        const QString path = QDir(m_file1->path()).filePath(item->text());
        if (enter && m_txtf->text() == path) {
            openOrSave();
            return;
        }
        m_txtf->setText(path);
        accessibility::announce(this, QStringLiteral("Выбран файл «%1».").arg(item->text()));
    });
    // A double click on a file is the same as choosing it and pressing the action.
    connect(m_file1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        m_txtf->setText(QDir(m_file1->path()).filePath(item->text()));
        openOrSave();
    });
    connect(m_opt1, &QRadioButton::toggled, this, &frm4::applyPattern);
    connect(m_opt2, &QRadioButton::toggled, this, &frm4::applyPattern);
    connect(m_cmd1, &QPushButton::clicked, this, &frm4::openOrSave);
    // Enter in the path does what the action button does.
    connect(m_txtf, &QLineEdit::returnPressed, this, &frm4::openOrSave);
    connect(cmd2, &QPushButton::clicked, this, &QWidget::close);

    // The folder of the last open or save, while it is there to go back to.
    const QString last = remembered::lastFilePlace().folder;
    if (last.isEmpty() || !m_dir1->setPath(last))
        m_dir1->setPath(QDir::currentPath());
    m_file1->setPath(m_dir1->path());
    m_drv1->showDriveOf(m_dir1->path());
    // Typing goes into the path, never into the drive list's type-ahead.
    m_txtf->setFocus();
    layout()->activate();
}

void frm4::openMode()
{
    m_mode = Mode::Open;
    m_opt2->hide();
    setWindowTitle(kOpenTitle);
    m_label1->setText(kOpenTitle);
    m_cmd1->setText(QStringLiteral("&Открыть файл"));
    m_opt1->setChecked(true);
}

void frm4::saveMode()
{
    m_mode = Mode::Save;
    setWindowTitle(kSaveTitle);
    m_label1->setText(kSaveTitle);
    // The access key is the Latin C.
    m_cmd1->setText(QStringLiteral("&Cохранить файл"));
    // The type last opened or saved, unless one is chosen already.
    if (!m_opt1->isChecked() && !m_opt2->isChecked()) {
        const remembered::FileType type = remembered::lastFilePlace().type;
        if (type == remembered::FileType::Table)
            m_opt1->setChecked(true);
        else if (type == remembered::FileType::TextTable && !m_opt2->isHidden())
            m_opt2->setChecked(true);
    }
}

void frm4::saveTableMode()
{
    saveMode();
    m_opt1->setChecked(true);
}

void frm4::applyPattern()
{
    if (m_opt1->isChecked())
        m_file1->setPattern(QStringLiteral("*.tab"));
    else if (m_opt2->isChecked())
        m_file1->setPattern(QStringLiteral("*.txt"));
}

void frm4::chooseFolder(const QString &path)
{
    m_file1->setPath(path);
    m_txtf->setText(path);
}

void frm4::chooseDrive(const QString &root)
{
    if (m_dir1->setPath(root))
        chooseFolder(m_dir1->path());
    else
        m_drv1->showDriveOf(m_dir1->path());
}

void frm4::openOrSave()
{
    if (!chooseType())
        return;
    switch (m_mode) {
    case Mode::Save:
        completeName();
        if (m_opt2->isChecked())
            tt();
        else if (m_opt1->isChecked())
            sohr();
        break;
    case Mode::Open:
        if (m_opt1->isChecked())
            otk();
        break;
    case Mode::None:
        break;
    }
}

bool frm4::chooseType()
{
    if (m_mode == Mode::Save) {
        const QString suffix = suffixOf(m_txtf->text());
        if (suffix == kTableSuffix) {
            m_opt1->setChecked(true);
        } else if (suffix == kTextSuffix) {
            m_opt2->show();
            m_opt2->setChecked(true);
        }
    }
    if (m_opt1->isChecked() || m_opt2->isChecked())
        return true;
    messages::warn(this, QStringLiteral("Выберите тип файла."));
    return false;
}

void frm4::completeName()
{
    const QString path = m_txtf->text();
    const QFileInfo info(path);
    // A folder, or a path ending in a separator, is left for the save to refuse.
    if (path.isEmpty() || info.isDir() || info.fileName().isEmpty())
        return;
    const QString wanted = m_opt2->isChecked() ? kTextSuffix : kTableSuffix;
    if (suffixOf(path) == wanted)
        return;
    m_txtf->setText(path.endsWith(QLatin1Char('.')) ? path + wanted
                                                    : path + QLatin1Char('.') + wanted);
}

void frm4::rememberPlace()
{
    remembered::rememberFilePlace(m_txtf->text(), m_opt2->isChecked()
                                                      ? remembered::FileType::TextTable
                                                      : remembered::FileType::Table);
}

bool frm4::closeOrWarn(const Outcome<void> &done, const QString &what)
{
    if (done.ok()) {
        rememberPlace();
        close();
        return true;
    }
    messages::warn(this, messages::notDone(what, m_txtf->text(), done.message()));
    return false;
}

bool frm4::save(const Outcome<QByteArray> &bytes, const QString &what, Written written)
{
    // A table that cannot be written is refused before any question.
    if (!bytes.ok())
        return closeOrWarn(bytes.refusal(), what);
    if (!mayReplace(this, m_txtf->text(), written))
        return false;
    if (written == Written::Table && !mayReplaceChanged(this, *m_doc, m_txtf->text()))
        return false;
    return closeOrWarn(writeWholeFile(m_txtf->text(), bytes.value()), what);
}

bool frm4::countInStep()
{
    const Outcome<void> inStep = m_doc->countInStep();
    if (!inStep.ok())
        messages::warn(this, inStep.message());
    return inStep.ok();
}

void frm4::sohr()
{
    if (!countInStep())
        return;
    // What was typed into a cell is saved as a step of its own.
    const League league = m_doc->draft();
    const QString path = m_txtf->text();
    if (save(writeTableFile(league), QStringLiteral("Таблица не сохранена в файл"),
             Written::Table)) {
        m_doc->setFileName(path);
        m_doc->markSaved();
        spoken::tell(m_main, spoken::saved(path));
    }
}

void frm4::tt()
{
    if (!countInStep())
        return;
    const QString path = m_txtf->text();
    if (save(writeTextTable(m_doc->draft().table),
             QStringLiteral("Текстовая таблица не сохранена в файл"), Written::TextTable))
        spoken::tell(m_main, spoken::exported(path));
}

void frm4::otk()
{
    if (!m_main->mayDropTable(this, frm1::Replacement::Open))
        return;
    const QString path = m_txtf->text();
    if (closeOrWarn(readTableInto(m_doc, path, this), kNotOpened))
        spoken::tell(m_main, spoken::opened(path));
}

bool frm4::openGiven(frm1 *main, const QString &path)
{
    const Outcome<void> opened = readTableInto(main->document(), path, main);
    if (!opened.ok())
        messages::warn(main, messages::notDone(kNotOpened, path, opened.message()));
    return opened.ok();
}

// The whole file is read and checked before the main window changes, so a
// failure leaves the table as it was.
Outcome<void> frm4::readTableInto(Document *document, const QString &path, QWidget *asker)
{
    const Outcome<QByteArray> bytes = readWholeFile(path, kMaxTableFileBytes);
    if (!bytes.ok())
        return bytes.refusal();
    const Outcome<StoredTable> stored = readTableFile(bytes.value());
    if (!stored.ok())
        return stored.refusal();
    const League league = openedLeague(document->draft(), stored.value());
    document->applyStep(QStringLiteral("открытие «%1»").arg(QFileInfo(path).fileName()), league,
                        Document::RowCount::Apply, path);
    document->setFileName(path);
    document->markSaved();
    // Such a table opens as it is; a match of one of those names is refused
    // until they differ.
    const QStringList repeated =
        repeatedNames(document->table(), readTeamCount(document->table().teamCount).value_or(0));
    if (!repeated.isEmpty())
        messages::warn(asker, QStringLiteral("В таблице несколько команд с одним названием: «%1». "
                                             "Матч с такой командой не добавить, пока вы не "
                                             "дадите им разные названия в окне «Названия команд».")
                                  .arg(repeated.join(QStringLiteral("», «"))));
    return Outcome<void>::success();
}
