// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// Where the user guide is and which of its sections tells about each window: F1 in a window opens
// the guide at that window's section.
namespace HelpTopics {

// The guide's folder below the folder of the shipped files.
inline QString folderName()
{
    return QStringLiteral("yardim");
}
// The guide's page: <shared folder>yardim/index.html.
QString guidePath(const QString& sharedFolder);
// The section (an anchor of the page) about the window or screen with this object name; empty
// when the guide has none for it (the guide then opens at its contents).
QString sectionFor(const QString& objectName);
// Every section a window leads to, so that a check can find each in the page.
QStringList sections();

} // namespace HelpTopics
