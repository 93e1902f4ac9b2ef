/*
 * Fits Qt's own texts and the question box's title to the user's locale, falling back to English.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void installQtTranslations(QCoreApplication& app) {
    // Installing only registers the pointer, so the application owns the translator and keeps it
    // alive.
    auto* qt = new QTranslator(&app);
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt; // no translation for this language: Qt's English stays
}

QString confirmCaption() {
    // Goes by the locale alone: the title is Czech even if Qt's translation failed to load.
    return QLocale().language() == QLocale::Czech ? QStringLiteral(u"Potvrzení")
                                                  : QStringLiteral("Confirm");
}
