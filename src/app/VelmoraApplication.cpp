#include "VelmoraApplication.h"

#include "Dialogs.h"

#include <QFont>
#include <QLocale>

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
}

bool VelmoraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Beklenmeyen bir hata oluştu."));
    }
    return false;
}
