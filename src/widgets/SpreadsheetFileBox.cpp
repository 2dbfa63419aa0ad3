// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpreadsheetFileBox.h"

#include "Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

// Turns typing, browsing and setFileName() into one fileChosen() signal. All three end in
// confirm(), which compares the trimmed text with the name last confirmed and emits for a new,
// non-empty one. Focus given to the widget goes on to its text box, and the browse button takes
// none when clicked.
SpreadsheetFileBox::SpreadsheetFileBox(const QString& chooserFilter, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
    , m_filter(chooserFilter)
    , m_edit(new QLineEdit(this))
    , m_browse(new QToolButton(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_edit->setObjectName(QStringLiteral("fileNameEdit"));
    m_edit->setClearButtonEnabled(true);
    m_browse->setObjectName(QStringLiteral("browseButton"));
    m_browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_browse->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_edit, 1);
    row->addWidget(m_browse);
    setFocusProxy(m_edit);
    connect(m_browse, &QToolButton::clicked, this, &SpreadsheetFileBox::browse);
    // A typed name is read when the user confirms it, not at every key.
    connect(m_edit, &QLineEdit::editingFinished, this, &SpreadsheetFileBox::confirm);
}

QString SpreadsheetFileBox::fileName() const
{
    return m_edit->text().trimmed();
}

void SpreadsheetFileBox::setFileName(const QString& fileName)
{
    m_edit->setText(QDir::toNativeSeparators(fileName));
    confirm();
}

void SpreadsheetFileBox::browse()
{
    const QString start = fileName().isEmpty() ? QString() : QFileInfo(fileName()).absolutePath();
    const QString chosen = m_dialogs.openFileName(QString(), start, m_filter);
    if (!chosen.isEmpty()) {
        m_confirmed.clear(); // the same file chosen again is read again
        setFileName(chosen);
    }
}

void SpreadsheetFileBox::confirm()
{
    const QString name = fileName();
    if (name == m_confirmed)
        return;
    // Stored before the signal goes out: a slot that opens a message box takes the focus away,
    // which can finish the editing and lead back here, and the equal name then ends that second
    // call. An emptied box is stored too, so the same name typed again counts as new.
    m_confirmed = name;
    if (!name.isEmpty())
        emit fileChosen(name);
}
