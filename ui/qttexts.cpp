#include "ui/qttexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void useRussianQtTexts()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
