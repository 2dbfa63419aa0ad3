// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UpdateDialog.h"

#include "logic/update/UpdateSession.h"
#include "logic/update/UpdateTexts.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

// Builds the window at fixed positions and wires it to the session, which then drives it by
// signals alone. The session must not be null, is not owned and must outlive the dialog. The
// window flags give a title bar without a close button, so the user cannot break off a running
// transfer from there.
UpdateDialog::UpdateDialog(UpdateSession* session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_session(session)
{
    setObjectName(QStringLiteral("UpdateFrm"));
    setWindowTitle(UpdateTexts::caption());
    setFixedSize(385, 133);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(218, 218, 218));
    setPalette(pal);

    m_fileLabel = new QLabel(this);
    m_fileLabel->setObjectName(QStringLiteral("fileLabel"));
    m_fileLabel->setGeometry(5, 8, 376, 33);
    m_fileLabel->setWordWrap(true);
    m_fileLabel->setStyleSheet(
        QStringLiteral("QLabel { background: #c0c0c0; font-weight: bold; padding: 0 3px; }"));

    m_overallBar = new QProgressBar(this);
    m_overallBar->setObjectName(QStringLiteral("overallProgress"));
    m_overallBar->setGeometry(4, 43, 377, 19);
    // The range 0 to 1 shows an empty bar until the first progress arrives; with 0 to 0 Qt would
    // show the moving busy indicator instead.
    m_overallBar->setRange(0, 1);
    m_overallBar->setValue(0);
    m_fileBar = new QProgressBar(this);
    m_fileBar->setObjectName(QStringLiteral("fileProgress"));
    m_fileBar->setGeometry(4, 63, 377, 19);
    m_fileBar->setRange(0, 1);
    m_fileBar->setValue(0);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(5, 86, 376, 2);

    m_positionLabel = new QLabel(this);
    m_positionLabel->setObjectName(QStringLiteral("positionLabel"));
    m_positionLabel->setGeometry(4, 104, 199, 24);
    m_positionLabel->setAlignment(Qt::AlignCenter);
    m_positionLabel->setWordWrap(true);

    // Lies right of the client area: seen only when the dialog is widened.
    m_statusBox = new QLabel(this);
    m_statusBox->setObjectName(QStringLiteral("statusBox"));
    m_statusBox->setGeometry(387, 103, 385, 114);
    m_statusBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_statusBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_installButton = new QPushButton(UpdateTexts::installButton(), this);
    m_installButton->setObjectName(QStringLiteral("installButton"));
    m_installButton->setGeometry(133, 94, 120, 31);
    m_installButton->hide();
    m_closeButton = new QPushButton(UpdateTexts::closeButton(), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setGeometry(261, 94, 120, 31);
    // Hidden until showDeadEnd(). Its visibility is also the state that reject() tests, so showing
    // it earlier would let Escape end a running transfer.
    m_closeButton->hide();
    connect(m_installButton, &QPushButton::clicked, this, &UpdateDialog::install);
    connect(m_closeButton, &QPushButton::clicked, this, &UpdateDialog::closeUpdate);

    connect(session, &UpdateSession::statusTextChanged, m_statusBox, [this](const QString& text) {
        // The session separates lines with \r\n; replace() changes the string in place, hence the
        // copy of the const argument.
        m_statusBox->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    });
    connect(session, &UpdateSession::fileNameChanged, m_fileLabel, &QLabel::setText);
    connect(session, &UpdateSession::overallProgressChanged, this,
            [this](int value, int maximum) { setBar(m_overallBar, value, maximum); });
    connect(session, &UpdateSession::fileProgressChanged, this,
            [this](qint64 value, qint64 maximum) { setBar(m_fileBar, value, maximum); });
    connect(session, &UpdateSession::positionTextChanged, this, [this](const QString& text) {
        // A position text that arrives while the dialog is not on screen is dropped, not kept for
        // later.
        if (isVisible())
            m_positionLabel->setText(text);
    });
    connect(session, &UpdateSession::deadEnd, this, &UpdateDialog::showDeadEnd);
    connect(session, &UpdateSession::closeRequested, this, &QDialog::accept);

    // Needs the fixed size set above, since rect() supplies half the window. With an available
    // area of 1920 x 1040 at the origin the centres are (959, 519) and (192, 66), so the window
    // goes to (767, 453).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void UpdateDialog::setBar(QProgressBar* bar, qint64 value, qint64 maximum)
{
    // A bar counts in int: large files are shown in kilobytes.
    const int shift = maximum > std::numeric_limits<int>::max() ? 10 : 0;
    // The limit and the value are shifted alike, so the proportion stays: 1 GiB of 3 GiB becomes
    // 1048576 of 3145728. A maximum of 0 gives the range 0 to 1 with the value 0, an empty bar
    // rather than a busy one.
    bar->setRange(0, int(qMax<qint64>(maximum, 1) >> shift));
    bar->setValue(int(qBound<qint64>(0, value, maximum) >> shift));
}

void UpdateDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get more than one show event; the flag lets only the first start a check. The
    // zero timer puts the check off until the event loop runs again, after this handler has
    // returned.
    if (!m_checked) {
        m_checked = true;
        QTimer::singleShot(0, this, &UpdateDialog::runCheck);
    }
}

void UpdateDialog::runCheck()
{
    // The second fetch: its file list is the one downloaded.
    if (!m_session->check()) {
        // Only the first line of the status fits the purpose of the file label: "A\r\nB" gives
        // "A". An empty status, or one whose first line is blank, falls back to the general text.
        const QString first = m_session->statusText().split(QStringLiteral("\r\n")).value(0).trimmed();
        showDeadEnd(first.isEmpty() ? UpdateTexts::checkFailed() : first);
    }
}

void UpdateDialog::install()
{
    m_installButton->hide();
    m_session->startDownload();
}

// Ends the waiting state: the reason replaces the file name, and from here on both the button and
// Escape can close the dialog.
void UpdateDialog::showDeadEnd(const QString& text)
{
    m_fileLabel->setText(text);
    m_closeButton->show();
    m_closeButton->setFocus();
}

void UpdateDialog::closeUpdate()
{
    m_session->cancel();
    // The base class is named on purpose: a plain reject() would reach the override below, which
    // calls closeUpdate() again while the button is visible, without end.
    QDialog::reject();
}

void UpdateDialog::reject()
{
    // Without the button the request is swallowed and the dialog stays open. Otherwise it takes
    // the same way as a click, so the transfer is cancelled here too.
    if (m_closeButton->isVisible())
        closeUpdate();
}
