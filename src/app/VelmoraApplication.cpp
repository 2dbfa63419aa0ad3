#include "VelmoraApplication.h"

#include "Dialogs.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

VelmoraApplication::VelmoraApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velmora"));
    setApplicationDisplayName(QStringLiteral("Velmora Üniversite"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QFont font(QStringLiteral("Tahoma"), 9);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
#ifdef Q_OS_WIN
    // The Windows program folder carries Qt's own Turkish translation (qt.conf points Qt at it) for
    // the texts Qt draws itself: context menus of text fields, the print and page dialogs.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
#endif
}

bool VelmoraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // An exception of another type carries no text that could be read here, hence the fixed
        // message.
        reportError(QStringLiteral("Beklenmeyen bir hata oluştu."));
    }
    return false;
}
