// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VelmoraApplication.h"

#include "widgets/Dialogs.h"
#include "widgets/UiFonts.h"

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
    // Applies to QLocale objects default-constructed from here on, so it must come before code
    // that formats with them.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    setFont(UiFonts::ui(9));
    installQtTranslation(this);
}

QTranslator* VelmoraApplication::installQtTranslation(QCoreApplication* app)
{
    // Qt's translations folder: the system's on Linux (qt6-translations-l10n), the program
    // folder's on Windows (qt.conf points Qt at it).
    auto* qtTexts = new QTranslator(app);
    // The parts combine to a file name such as qtbase_tr.qm.
    if (!qtTexts->load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The application is its parent and would otherwise keep the empty translator until it
        // ends.
        delete qtTexts;
        return nullptr;
    }
    QCoreApplication::installTranslator(qtTexts);
    return qtTexts;
}

// Qt delivers events through this method, and its event loop does not support exceptions passing
// through it, so they stop here and the event counts as unhandled.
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

// The fixed %s format keeps percent signs in the text from being read as format directives.
void VelmoraApplication::reportError(const QString& text)
{
    if (m_errorDialogs)
        m_errorDialogs->reportError(text);
    else
        qWarning("%s", qPrintable(text));
}
