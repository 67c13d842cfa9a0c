#include "ui/application.h"
#include "ui/document.h"
#include "ui/frm1.h"
#include "ui/frm7.h"
#include "ui/splashpicture.h"
#include "ui/windows.h"
#include "windowtest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// Whether the system's font configuration has been read into this process:
// fontconfig keeps the cache files of the font folders it read mapped in
// memory for as long as it runs.
bool fontConfigurationRead()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = maps.readAll();
    return text.contains("fontconfig/") && text.contains(".cache-");
}

// As the program starts with a splash: the splash sets the fonts itself. At
// the splash's first paint prints "first paint read fonts: yes|no", and once
// the splash has settled, "fonts seen: yes|no" after the font list has been
// asked for, then ends.
int firstPaintChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    prepareApplication(FontBy::Splash);
    struct Watcher : QObject {
        bool seen = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && !seen && qobject_cast<frm7 *>(watched)) {
                seen = true;
                // Once the paint has been handled; then once the splash has
                // settled and kept its picture.
                QTimer::singleShot(0, [] {
                    std::printf("first paint read fonts: %s\n",
                                fontConfigurationRead() ? "yes" : "no");
                    QTimer::singleShot(0, [] {
                        QFontDatabase::families();
                        std::printf("fonts seen: %s\n", fontConfigurationRead() ? "yes" : "no");
                        std::fflush(stdout);
                        std::_Exit(0);
                    });
                });
            }
            return QObject::eventFilter(watched, event);
        }
    } watcher;
    app.installEventFilter(&watcher);
    windows::open<frm7>();
    return QApplication::exec();
}

QImage drawn(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString keyOf(const frm7 &splash)
{
    return splashpicture::key(&splash,
                              {splash.findChild<QLabel *>(QStringLiteral("lab1"))->text(),
                               splash.findChild<QLabel *>(QStringLiteral("Label1"))->text()});
}

// Shows the splash and waits until it has built the main window, which it
// does once it has kept its picture.
bool settle(frm7 &splash)
{
    splash.show();
    if (!QTest::qWaitForWindowExposed(&splash))
        return false;
    return QTest::qWaitFor(
        [] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<frm1 *>(widget))
                    return true;
            }
            return false;
        },
        3000);
}

quint64 inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

class SplashTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nextStartDrawsTheSamePixelsFromThePicture();
    void keptPictureIsDrawnUntilTheFontsAreRead();
    void givenTableTheSplashDrawsItsPictureUntilItGoes();
    void damagedPictureIsNoPicture_data();
    void damagedPictureIsNoPicture();
    void firstPaintFromThePictureReadsNoFont();

private:
    QTemporaryDir m_cache;
    // The splash drawn without a picture.
    QImage m_plain;
    QString m_key;
};

void SplashTest::initTestCase()
{
    QVERIFY(m_cache.isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
    prepareApplication();
    QVERIFY(!QFile::exists(splashpicture::path()));
    frm7 splash;
    m_plain = drawn(&splash);
    m_key = keyOf(splash);
    QCOMPARE(m_plain.size(), QSize(294, 254));
}

void SplashTest::init()
{
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
    // The picture only: fontconfig may keep its own caches beside it.
    QDir(m_cache.filePath(QStringLiteral("velmar"))).removeRecursively();
}

void SplashTest::cleanup()
{
    closeAllWindows();
}

// The first start keeps the splash as it was drawn; the next one draws it
// from that picture before any font is read, pixel for pixel as it is drawn
// with the fonts, and finding the two alike, does not write it again.
void SplashTest::nextStartDrawsTheSamePixelsFromThePicture()
{
    {
        frm7 first;
        QVERIFY(settle(first));
    }
    const QString path = splashpicture::path();
    QVERIFY(QFile::exists(path));
    const quint64 kept = inodeOf(path);
    frm7 next;
    QCOMPARE(drawn(&next), m_plain);
    QVERIFY(settle(next));
    QCOMPARE(drawn(&next), m_plain);
    QCOMPARE(inodeOf(path), kept);
    // The labels hold their texts for a screen reader all along.
    QCOMPARE(next.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Разработка: команда проекта «Вельмар»"));
}

// A picture of the right key is drawn as it is, until the splash has been
// painted; then the splash draws itself, and keeps that picture in place of
// one that differs from it (the key cannot see every setting of the fonts).
void SplashTest::keptPictureIsDrawnUntilTheFontsAreRead()
{
    QImage marked = m_plain;
    marked.fill(QColor(200, 30, 40));
    QVERIFY(splashpicture::save(splashpicture::path(), m_key, marked));
    frm7 splash;
    QCOMPARE(drawn(&splash), marked);
    QVERIFY(settle(splash));
    QCOMPARE(drawn(&splash), m_plain);
    QCOMPARE(splashpicture::load(splashpicture::path(), m_key, m_plain.size(), 1.0), m_plain);
}

// Given a table, the splash goes as soon as the main window is built: it
// draws its picture until then, as it looked at its first paint, and keeps
// no picture of its own (reading the fonts for it is left to the main window).
void SplashTest::givenTableTheSplashDrawsItsPictureUntilItGoes()
{
    QImage marked = m_plain;
    marked.fill(QColor(30, 200, 40));
    QVERIFY(splashpicture::save(splashpicture::path(), m_key, marked));
    const QString table = QStringLiteral(VELMAR_TEST_DATA "/three_teams.tab");
    frm7 *splash = windows::open<frm7>(table);
    struct LastLook : QObject {
        QImage look;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Close)
                look = drawn(static_cast<QWidget *>(watched));
            return false;
        }
    } lastLook;
    splash->installEventFilter(&lastLook);
    QVERIFY(QTest::qWaitFor([] { return windows::find<frm1>() != nullptr; }, 3000));
    QCOMPARE(lastLook.look, marked);
    QCOMPARE(windows::find<frm1>()->document()->fileName(), table);
    QCOMPARE(splashpicture::load(splashpicture::path(), m_key, m_plain.size(), 1.0), marked);
}

void SplashTest::damagedPictureIsNoPicture_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("keptAgain");
    QTest::newRow("none") << "none" << true;
    QTest::newRow("empty") << "empty" << true;
    QTest::newRow("cut short by a byte") << "cut" << true;
    QTest::newRow("a byte of a pixel changed") << "pixel" << true;
    QTest::newRow("a byte of the key changed") << "key" << true;
    QTest::newRow("a picture of another size") << "size" << true;
    QTest::newRow("a folder in its place") << "folder" << false;
    QTest::newRow("no cache folder can be made") << "no folder" << false;
}

// A picture that is missing, damaged or not of this splash is no picture:
// the splash is drawn with the fonts as without one, and keeps its picture
// where it can; where it cannot, that is no fault.
void SplashTest::damagedPictureIsNoPicture()
{
    QFETCH(QString, damage);
    QFETCH(bool, keptAgain);
    const QString path = splashpicture::path();
    const QImage other = m_plain.copy(0, 0, 293, 254);
    if (damage != QLatin1String("none") && damage != QLatin1String("no folder"))
        QVERIFY(
            splashpicture::save(path, m_key, damage == QLatin1String("size") ? other : m_plain));
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    file.close();
    if (damage == QLatin1String("empty"))
        bytes.clear();
    else if (damage == QLatin1String("cut"))
        bytes.chop(1);
    else if (damage == QLatin1String("pixel"))
        bytes[bytes.size() - 100] = char(bytes.at(bytes.size() - 100) ^ 1);
    else if (damage == QLatin1String("key"))
        bytes[20] = char(bytes.at(20) ^ 1);
    if (damage == QLatin1String("folder")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
    } else if (damage == QLatin1String("no folder")) {
        // The cache home is a file, so that no folder can be made in it.
        QFile blocker(m_cache.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(blocker.fileName()));
    } else if (damage != QLatin1String("none") && damage != QLatin1String("size")) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
    }
    frm7 splash;
    QCOMPARE(drawn(&splash), m_plain);
    QVERIFY(settle(splash));
    QCOMPARE(drawn(&splash), m_plain);
    QCOMPARE(splashpicture::load(splashpicture::path(), m_key, m_plain.size(), 1.0).isNull(),
             !keptAgain);
}

// Started as the program starts, the splash drawn from its picture reads no
// font before its first paint; drawn without one, it does (which also shows
// that reading the fonts is seen here at all).
void SplashTest::firstPaintFromThePictureReadsNoFont()
{
    auto start = [this] {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_cache.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-paint")});
        child.waitForFinished(30000);
        return QString::fromUtf8(child.readAllStandardOutput());
    };
    const QString withoutPicture = start();
    QVERIFY2(withoutPicture.contains(QLatin1String("fonts seen:")), qPrintable(withoutPicture));
    if (!withoutPicture.contains(QLatin1String("fonts seen: yes")))
        QSKIP("this system's font configuration keeps no cache files to see it read by");
    QVERIFY2(withoutPicture.contains(QLatin1String("first paint read fonts: yes")),
             qPrintable(withoutPicture));
    QVERIFY(QFile::exists(splashpicture::path()));
    const QString withPicture = start();
    QVERIFY2(withPicture.contains(QLatin1String("first paint read fonts: no")),
             qPrintable(withPicture));
    QVERIFY2(withPicture.contains(QLatin1String("fonts seen: yes")), qPrintable(withPicture));
}

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--first-paint") == 0)
        return firstPaintChild(argc, argv);
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    SplashTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_splash.moc"
